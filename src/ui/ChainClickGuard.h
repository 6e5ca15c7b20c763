#pragma once
// The buttons of the screen chain all sit in the same place, so the second
// click of a double-click (or a second quick key press) would press the button
// of the screen the first one brought up. For a short moment after a screen
// appears, or after a click's work ends, a chain button takes no press.
#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>

class QAbstractButton;

namespace tolvik::ui {

class ChainClickGuard : public QObject {
public:
    // Milliseconds of the guard: the platform's double-click interval, held
    // between 250 and 500. Any second click the platform would still join to
    // the first into a double-click falls inside it, and an agent who has read
    // the new screen never clicks that soon.
    static int GuardMilliseconds();

    explicit ChainClickGuard(QObject* parent = nullptr);

    // The button takes no press while the guard runs.
    void Watch(QAbstractButton* button);
    // A screen has just appeared or a click's work has just ended.
    void Restart();
    // The clock the guard is measured on, in milliseconds (tests set their own).
    void SetClock(std::function<int64_t()> milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Running() const;

    QElapsedTimer m_steady;
    std::function<int64_t()> m_now;
    int64_t m_restartedAt = 0;
    bool m_restarted = false;
};

} // namespace tolvik::ui
