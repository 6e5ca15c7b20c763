#pragma once
// The program's only message boxes: IMessenger shown as a modal QMessageBox.
#include "common/Messenger.h"

#include <QPointer>
#include <QWidget>

namespace tolvik::ui {

class MessageBoxMessenger : public IMessenger {
public:
    explicit MessageBoxMessenger(QWidget* owner = nullptr) : m_owner(owner) {}
    // The window the boxes are centred on (none: centred on the screen).
    void SetOwner(QWidget* owner) { m_owner = owner; }

    MessageAnswer Show(const MessageBoxRequest& request) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace tolvik::ui
