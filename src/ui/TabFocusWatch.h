#pragma once
// Focus gained / lost of one control, as the tabs' handlers need them.
// Focus that only moves into a popup (a drop-down's list, a context menu) or
// to another application is no leaving: nothing runs for it.
#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace tolvik::ui {

class TabFocusWatch : public QObject {
public:
    TabFocusWatch(QWidget* target, std::function<void()> gained, std::function<void()> lost)
        : QObject(target), m_gained(std::move(gained)), m_lost(std::move(lost))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                const auto& handler = event->type() == QEvent::FocusIn ? m_gained : m_lost;
                if (handler)
                    handler();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_gained;
    std::function<void()> m_lost;
};

} // namespace tolvik::ui
