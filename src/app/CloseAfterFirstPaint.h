#pragma once
// For start-up measurements (bench/startup.sh): with TOLVIK_EXIT_AFTER_FIRST_PAINT
// set, a window closes itself once it has painted for the first time, so the
// program's whole run is its start-up. The minimal window of the benchmark
// uses the same watch, so both sides end alike.
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <cstdlib>

namespace tolvik {

class CloseAfterFirstPaint : public QObject {
public:
    static bool Wanted()
    {
        const char* value = std::getenv("TOLVIK_EXIT_AFTER_FIRST_PAINT");
        return value && *value && *value != '0';
    }

    explicit CloseAfterFirstPaint(QWidget& window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint && !m_closing) {
            m_closing = true;
            // Queued: the paint (and the rest of this flush) finishes first.
            QMetaObject::invokeMethod(
                &m_window, [this] { m_window.close(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& m_window;
    bool m_closing = false;
};

} // namespace tolvik
