#pragma once
// The net price screen of the single-payment path: six passenger-type rows,
// each with the type's private fare and the net fare, ASF and IF the agent types.
#include "confirm/NetPriceRows.h"

#include <QObject>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tolvik::ui {

class ScreenChain;

class SinglePaymentNetPriceScreen : public QObject {
    Q_OBJECT
public:
    // Builds frmSinglePaymentNetPriceMain and its rows inside `container`.
    SinglePaymentNetPriceScreen(QWidget* container, QObject* parent = nullptr);

    // Adds the screen's Back and Next buttons and wires their clicks.
    void JoinChain(ScreenChain& chain);

    NetPriceRowsView View() const;
    void Show(const NetPriceRowsView& rows);

private:
    void cmdSinglePaymentNetPriceBack_Click();
    void cmdSinglePaymentNetPriceNext_Click();

    ScreenChain* m_chain = nullptr;
    QWidget* m_container = nullptr;
    QPushButton* cmdSinglePaymentNetPriceBack = nullptr;
    QPushButton* cmdSinglePaymentNetPriceNext = nullptr;
    QGroupBox* frmSinglePaymentNetPriceMain = nullptr;
    std::array<QGroupBox*, kNetPriceRowCount> frmSinglePaymentNetPrice{};
    std::array<QLineEdit*, kNetPriceRowCount> txtSinglePaymentNetPricePrivatePrice{};
    std::array<QLineEdit*, kNetPriceRowCount> txtSinglePaymentNetPrice{};
    std::array<QLineEdit*, kNetPriceRowCount> txtSinglePaymentNetPriceASF{};
    std::array<QLineEdit*, kNetPriceRowCount> txtSinglePaymentNetPriceIF{};
};

} // namespace tolvik::ui
