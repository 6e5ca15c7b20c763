/*
 * From construction to destruction, filters events for the whole application and drops mouse,
 * wheel, key, shortcut, context menu, touch and tablet events aimed at the given top-level window
 * or at any widget inside it. DiscardQueuedInput pulls in and delivers the input the window system
 * still holds, so that input passes through this filter while it is still installed.
 */
#include "ui/HostWorkInputDrop.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tolvik::ui {

namespace {

bool IsAgentInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

HostWorkInputDrop::HostWorkInputDrop(QWidget& window) : m_window(window)
{
    // Because it is installed on the application object, the filter sees every object's events
    // before they are delivered, child widgets included.
    QCoreApplication::instance()->installEventFilter(this);
}

HostWorkInputDrop::~HostWorkInputDrop()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void HostWorkInputDrop::DiscardQueuedInput()
{
    // The round trip to the window system brings in all input sent before it.
    QGuiApplication::sync();
    // The input brought in by sync is delivered here, while the filter is still installed, so the
    // agent's queued input to the window is dropped instead of being handled after the destructor
    // runs.
    QCoreApplication::processEvents();
}

bool HostWorkInputDrop::IsTheWindow(QObject* target) const
{
    // A widget matches when its top-level window is this window, so message boxes, which are
    // windows of their own, do not match. The window's QWindow handle is matched for events the
    // window system sends to it directly.
    if (target->isWidgetType())
        return static_cast<QWidget*>(target)->window() == &m_window;
    if (target->isWindowType())
        return target == m_window.windowHandle();
    return false;
}

bool HostWorkInputDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (IsAgentInput(event->type()) && IsTheWindow(watched))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace tolvik::ui
