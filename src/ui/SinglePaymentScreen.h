#pragma once
// The payment screen of the single-payment path: the ticked passengers with
// their amounts, and the one form of payment with its card or additional details.
#include "confirm/NetPriceRows.h"
#include "confirm/SinglePaymentStep.h"

#include <QObject>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace tolvik::ui {

class ScreenChain;

class SinglePaymentScreen : public QObject {
    Q_OBJECT
public:
    // Builds frmSinglePaymentMain and its controls inside `container`.
    SinglePaymentScreen(QWidget* container, QObject* parent = nullptr);

    // Adds the screen's Back and Next buttons and wires their clicks.
    void JoinChain(ScreenChain& chain);

    // The window's load: the six forms of payment, in their order.
    void FillSinglePaymentFormOfPay();
    void ShowPassengers(const std::vector<SinglePaymentListRow>& rows);
    SinglePaymentView View() const;

private:
    void cmdSinglePaymentBack_Click();
    void cmdSinglePaymentNext_Click();

    ScreenChain* m_chain = nullptr;
    QWidget* m_container = nullptr;
    QPushButton* cmdSinglePaymentBack = nullptr;
    QPushButton* cmdSinglePaymentNext = nullptr;
    void cmbSinglePaymentFormOfPay01_Click();

    QGroupBox* frmSinglePaymentMain = nullptr;
    QTreeWidget* lsvSinglePaymentFormOfPay01 = nullptr;
    QLabel* lblSinglePaymentFormOfPayHint = nullptr;
    QComboBox* cmbSinglePaymentFormOfPay01 = nullptr;
    QLabel* lblSinglePaymentCardNo = nullptr;
    QLineEdit* txtSinglePaymentCardNo = nullptr;
    QLabel* lblSinglePaymentExpireDate = nullptr;
    QLabel* lblSinglePaymentAdditionInfo = nullptr;
    QLineEdit* txtSinglePaymentAdditionInfo = nullptr;
};

} // namespace tolvik::ui
