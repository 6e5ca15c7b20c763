#include "ui/MessageBoxMessenger.h"

#include "ui/DisplayText.h"

#include <QMessageBox>

namespace tolvik::ui {

MessageAnswer MessageBoxMessenger::Show(const MessageBoxRequest& request)
{
    // The owner is used only while it is on screen: a start-up message comes
    // before the window is shown and must not wait for it.
    QWidget* owner = m_owner && m_owner->isVisible() ? m_owner.data() : nullptr;
    QMessageBox box(owner);
    box.setWindowTitle(DisplayText(request.caption));
    // Host replies can hold "<...>" markers: never read them as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(request.text));
    box.setIcon(request.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    const int answer = box.exec();
    if (request.buttons == MessageButtons::YesNo)
        return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    return MessageAnswer::Ok;
}

} // namespace tolvik::ui
