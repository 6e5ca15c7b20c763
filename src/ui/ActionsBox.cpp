#include "ui/ActionsBox.h"

#include "host/Logging.h"
#include "ui/DisplayText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace tolvik::ui {

ActionsBox::ActionsBox(QPlainTextEdit& box) : m_box(box)
{
    // Nothing typed here is ever undone; an undo record per append only costs.
    m_box.setUndoRedoEnabled(false);
}

void ActionsBox::Append(const std::string& text)
{
    // Card numbers typed as forms of payment are not left readable on screen.
    m_held += DisplayText(MaskCardNumbers(text));
    if (m_depth == 0)
        ShowHeld();
}

void ActionsBox::EndBatch()
{
    if (m_depth > 0 && --m_depth == 0)
        ShowHeld();
}

void ActionsBox::ShowHeld()
{
    if (m_held.isEmpty())
        return;
    QTextCursor end = m_box.textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(m_held);
    m_held.clear();
    m_box.setTextCursor(end);
    m_box.ensureCursorVisible();
}

MessageAnswer MessengerShowingActions::Show(const MessageBoxRequest& request)
{
    if (m_box)
        m_box->ShowHeld();
    return m_messenger.Show(request);
}

} // namespace tolvik::ui
