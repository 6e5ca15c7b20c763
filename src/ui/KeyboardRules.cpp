/*
 * Applies keyboard rules to one window through an event filter installed on the whole application.
 * When a widget in the window is polished or its read-only state changes, a read-only box loses
 * its Tab stop but keeps click focus, and gets the stop back once it is editable again. Enter or
 * Return on a focused push button becomes a Space press and release. Ctrl+Tab or Ctrl+PageDown,
 * and Ctrl+Shift+Tab or Ctrl+PageUp, step through the tabs given as callbacks, wrapping at the
 * ends, and focus moves to the new page's first Tab stop when it is not already inside that page.
 */
#include "ui/KeyboardRules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace tolvik::ui {

namespace {

// This dynamic property marks the boxes this code took the Tab stop from, so only those get
// StrongFocus back; a box built without Tab focus is never given it.
constexpr const char* kTabStopTaken = "tolvikTabStopTaken";

bool IsReadOnlyBox(QWidget* box, bool& known)
{
    known = true;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->isReadOnly();
    // A view counts as read-only only when nothing in it can be selected.
    if (auto* view = qobject_cast<QAbstractItemView*>(box)) // a list to look at only
        return view->selectionMode() == QAbstractItemView::NoSelection;
    // When known is false, the caller leaves the focus policy of any other kind of widget
    // untouched.
    known = false;
    return false;
}

// The first Tab stop inside `container`, in the window's Tab order.
QWidget* FirstTabStop(QWidget* container)
{
    // The walk follows the focus chain from the container until it comes back around to it, so the
    // first match is the earliest widget in Tab order that is inside the container, shown, enabled
    // and Tab-focusable.
    for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && w->isVisibleTo(container) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return w;
    }
    return nullptr;
}

} // namespace

void ApplyReadOnlyFocusRule(QWidget* box)
{
    bool known = false;
    const bool readOnly = IsReadOnlyBox(box, known);
    if (!known)
        return;
    if (readOnly && (box->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
        box->setFocusPolicy(Qt::ClickFocus);
        box->setProperty(kTabStopTaken, true);
    } else if (!readOnly && box->property(kTabStopTaken).toBool()) {
        box->setFocusPolicy(Qt::StrongFocus);
        box->setProperty(kTabStopTaken, false);
    }
}

KeyboardRules::KeyboardRules(QWidget* window, Tabs tabs) : QObject(window), m_window(window), m_tabs(std::move(tabs))
{
    qApp->installEventFilter(this);
}

bool KeyboardRules::InWindow(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && (widget == m_window || m_window->isAncestorOf(widget));
}

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ReadOnlyChange:
        if (InWindow(watched))
            ApplyReadOnlyFocusRule(static_cast<QWidget*>(watched));
        break;
    case QEvent::KeyPress: {
        if (!InWindow(watched))
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is dropped, so Enter on the keypad counts the same as plain Enter.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier
            && PressFocusedButton(watched, key->isAutoRepeat()))
            return true;
        if (modifiers == Qt::ControlModifier && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_PageDown)) {
            StepTab(+1);
            return true;
        }
        // Qt reports Shift+Tab as Key_Backtab, so Ctrl+Shift+Tab arrives as Backtab with both
        // modifiers set.
        if ((modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_Backtab)
            || (modifiers == Qt::ControlModifier && key->key() == Qt::Key_PageUp)) {
            StepTab(-1);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// A held key presses the button once.
bool KeyboardRules::PressFocusedButton(QObject* watched, bool repeated)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus())
        return false;
    if (!repeated && button->isEnabled() && button->isVisible()) {
        // Pressed as Space presses it, so the button's own filters (the chain's
        // click guard among them) judge the press as they judge Space.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(button, &press);
        QApplication::sendEvent(button, &release);
    }
    // The function returns true even for a repeated key or a disabled button, so the Enter is
    // consumed and goes no further.
    return true;
}

void KeyboardRules::StepTab(int step)
{
    if (m_tabs.count <= 0)
        return;
    // With 4 tabs and current 0, a step of -1 gives ((0-1)%4+4)%4 = 3, the last tab; adding count
    // first keeps the negative remainder C++ gives from being used as a tab index.
    const int next = ((m_tabs.current() + step) % m_tabs.count + m_tabs.count) % m_tabs.count;
    m_tabs.click(next);
    if (m_tabs.current() != next)
        return; // the focused box refused to be left and keeps the focus
    QWidget* container = m_tabs.showing();
    QWidget* focused = QApplication::focusWidget();
    // When focus is already inside the shown page, it is left where it is.
    if (!container || (focused && container->isAncestorOf(focused)))
        return;
    if (QWidget* first = FirstTabStop(container))
        first->setFocus(Qt::TabFocusReason);
}

} // namespace tolvik::ui
