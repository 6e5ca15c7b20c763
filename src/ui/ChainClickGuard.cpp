#include "ui/ChainClickGuard.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>

#include <algorithm>

namespace tolvik::ui {

namespace {

// The keys that press a focused button.
bool PressesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

int ChainClickGuard::GuardMilliseconds()
{
    return std::clamp(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 250, 500);
}

ChainClickGuard::ChainClickGuard(QObject* parent) : QObject(parent)
{
    m_steady.start();
    m_now = [this] { return static_cast<int64_t>(m_steady.elapsed()); };
}

void ChainClickGuard::Watch(QAbstractButton* button)
{
    button->installEventFilter(this);
}

void ChainClickGuard::Restart()
{
    m_restartedAt = m_now();
    m_restarted = true;
}

void ChainClickGuard::SetClock(std::function<int64_t()> milliseconds)
{
    m_now = std::move(milliseconds);
    m_restarted = false;
}

bool ChainClickGuard::Running() const
{
    return m_restarted && m_now() - m_restartedAt < GuardMilliseconds();
}

// A press that is dropped leaves the button up, so its release clicks nothing.
// A key press counts as well: a clicked Next that hides takes the focus on to
// the button in its place on the next screen (Confirm after the payment
// screen), and a key pressed that soon was meant for the screen before.
bool ChainClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (Running())
            return true;
        break;
    case QEvent::KeyPress:
        if (PressesButton(static_cast<QKeyEvent*>(event)->key()) && Running())
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tolvik::ui
