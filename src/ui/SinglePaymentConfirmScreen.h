#pragma once
// The confirmation screen of the single-payment path: the published quote
// above, the private quote below.
#include "confirm/SinglePaymentStep.h"
#include "ui/PaymentConfirmView.h"

#include <QObject>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tolvik::ui {

class ScreenChain;

class SinglePaymentConfirmScreen : public QObject {
    Q_OBJECT
public:
    SinglePaymentConfirmScreen(QWidget* container, QObject* parent = nullptr);

    // Adds the screen's Back and Confirm buttons and wires their clicks.
    void JoinChain(ScreenChain& chain);

    // The window's load empties the upper box once.
    void ClearSinglePaymentConfirm();
    // What Next on the payment screen found; `privateText` is the private quote screen's text.
    void Show(const SinglePaymentNextResult& result, const QString& privateText);

    // Show, with Confirm enabled as Next on the payment screen found.
    void ShowResult(const SinglePaymentNextResult& result, const QString& privateText);

    PaymentConfirmView View() const;

private:
    void cmdSinglePaymentConfirmBack_Click();
    void cmdSinglePaymentConfirmConfirm_Click();

    ScreenChain* m_chain = nullptr;
    QWidget* m_container = nullptr;
    QPushButton* cmdSinglePaymentConfirmBack = nullptr;
    QPushButton* cmdSinglePaymentConfirmConfirm = nullptr;
    QGroupBox* frmSinglePaymentConfirmResult = nullptr;
    QPlainTextEdit* txtSinglePaymentConfirm = nullptr;
    QPlainTextEdit* txtSinglePaymentConfirmShowPrivate = nullptr;
};

} // namespace tolvik::ui
