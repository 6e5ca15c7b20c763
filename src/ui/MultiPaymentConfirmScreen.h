#pragma once
// The confirmation screen of the multi-payment path: the published quote above,
// the private quote below, Back to the payment screen and Confirm.
#include "ui/PaymentConfirmView.h"

#include <QObject>

#include <string>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tolvik::ui {

class ScreenChain;

class MultiPaymentConfirmScreen : public QObject {
    Q_OBJECT
public:
    // Builds frmMultiPaymentConfirmResult and its boxes inside `container`.
    MultiPaymentConfirmScreen(QWidget* container, QObject* parent = nullptr);
    // Adds the screen's Back and Confirm buttons and wires their clicks.
    void JoinChain(ScreenChain& chain);

    // Texts with CR LF line ends.
    void Show(const std::string& publishedText, const std::string& privateText);
    PaymentConfirmView View() const;

private:
    void cmdMultiPaymentConfirmBack_Click();
    void cmdMultiPaymentConfirmConfirm_Click();

    ScreenChain* m_chain = nullptr;
    QWidget* m_container = nullptr;
    QPushButton* cmdMultiPaymentConfirmBack = nullptr;
    QPushButton* cmdMultiPaymentConfirmConfirm = nullptr;
    QGroupBox* frmMultiPaymentConfirmResult = nullptr;
    QPlainTextEdit* txtMultiPaymentConfirm = nullptr;
    QPlainTextEdit* txtMultiPaymentConfirmShowPrivate = nullptr;
};

} // namespace tolvik::ui
