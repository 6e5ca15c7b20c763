#pragma once
// The net price screen of the single-payment path: six passenger-type rows,
// each with the type's private fare and the net fare, ASF and IF the agent types.
#include "confirm/NetPriceEntry.h"

#include <QObject>

#include <array>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace tolvik::ui {

class SinglePaymentNetPriceScreen : public QObject {
    Q_OBJECT
public:
    // Builds frmSinglePaymentNetPriceMain and its rows inside `container`.
    SinglePaymentNetPriceScreen(QWidget* container, QObject* parent = nullptr);

    NetPriceRowsView View() const;
    void Show(const NetPriceRowsView& rows);

private:
    QGroupBox* frmSinglePaymentNetPriceMain = nullptr;
    std::array<QGroupBox*, kNetPriceRowCount> frmSinglePaymentNetPrice{};
    std::array<QLineEdit*, kNetPriceRowCount> txtSinglePaymentNetPricePrivatePrice{};
    std::array<QLineEdit*, kNetPriceRowCount> txtSinglePaymentNetPrice{};
    std::array<QLineEdit*, kNetPriceRowCount> txtSinglePaymentNetPriceASF{};
    std::array<QLineEdit*, kNetPriceRowCount> txtSinglePaymentNetPriceIF{};
};

} // namespace tolvik::ui
