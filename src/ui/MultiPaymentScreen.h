#pragma once
// The multi payment screen: its controls live inside frmMultiPaymentContainer.
// The handlers of its slots and of the net price keep the three totals up to
// date on every keystroke; the chain's handlers load passengers through it.
#include "agency/AgencyAPI.h"
#include "confirm/MultiPassengers.h"
#include "confirm/MultiPaymentStepping.h"
#include "confirm/MultiPaymentView.h"

#include <QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tolvik::ui {

class ScreenChain;

class MultiPaymentScreen : public QObject {
    Q_OBJECT
public:
    // Builds every control of the screen as a child of `container`.
    MultiPaymentScreen(QWidget* container, const AgencyAPI& api, QObject* parent = nullptr);

    // Adds the screen's Back and Next buttons and wires their clicks.
    void JoinChain(ScreenChain& chain);
    // The caption of Next: "Next >>", or the caption for the last passenger.
    void SetNextCaption(const std::string& caption);

    // Adds the seven forms of payment to each slot's list; nothing is chosen yet.
    void FillMultiPaymentCombos();

    // The screen's boxes as they stand.
    MultiPaymentView View() const;
    std::string NetPriceText() const;

    // Next on the multi private quote screen (`resetBoxes`: the card, IF, ASF
    // and net price boxes are emptied too) and Back on the confirmation screen:
    // the name labels emptied, the first passenger loaded with its whole
    // total in cash, slots 2 and 3 not used.
    void StartOver(const MultiPaymentStart& start, bool resetBoxes);
    // Next on this screen: the next passenger, the previous pattern kept.
    void LoadNextPassenger(const MultiPassengerLoad& load);

    MultiPaymentState state; // strTaxAmount, strTotalToBeCollected

signals:
    // A box refused its content and keeps the focus.
    void ValidationRefused();

private:
    void cmdMultiPaymentBack_Click();
    void cmdMultiPaymentNext_Click();

    ScreenChain* m_chain = nullptr;
    QWidget* m_container = nullptr;
    QPushButton* cmdMultiPaymentBack = nullptr;
    QPushButton* cmdMultiPaymentNext = nullptr;
    void BuildControls(QWidget* container);
    void BuildSlot(QWidget* parent, int i, int top);

    void cmbMultiPaymentFormOfPay_Click(int i);
    void txtMultiPaymentFormOfPay_Change(int i, bool leaving);
    void txtMultiPaymentFormOfPayNet_Change(bool leaving);
    void ChooseForm(int i, int position);
    void ShowLabels(const MultiPaymentLabels& labels);
    void KeepFocus(QLineEdit* box);
    std::array<std::string, 3> Amounts() const;

    const AgencyAPI& m_api;
    std::array<QGroupBox*, 3> frmMultiPaymentFormOfPay{};
    std::array<QComboBox*, 3> cmbMultiPaymentFormOfPay{};
    std::array<QLineEdit*, 3> txtMultiPaymentFormOfPay{};
    std::array<QLabel*, 3> lblMultiPaymentFormOfPayCardInfo{};
    std::array<QLineEdit*, 3> txtMultiPaymentFormOfPayCardInfo{};
    std::array<QLabel*, 3> lblMultiPaymentFormOfPayCardEg{};
    std::array<QLabel*, 3> lblMultiPaymentFormOfPayAdditionInfo{};
    std::array<QLineEdit*, 3> txtMultiPaymentFormOfPayAdditionInfo{};
    std::array<QLabel*, 3> lblMultiPaymentFormOfPayASF{};
    std::array<QLineEdit*, 3> txtMultiPaymentFormOfPayASF{};
    std::array<QLabel*, 3> lblMultiPaymentFormOfPayIF{};
    std::array<QLineEdit*, 3> txtMultiPaymentFormOfPayIF{};
    QLineEdit* txtMultiPaymentFormOfPayNet = nullptr;
    QLineEdit* txtMultiPaymentFormOfPayCd = nullptr;
    QLineEdit* txtMultiPaymentFormOfPayVc = nullptr;
    QLabel* lblMultiPaymentName02 = nullptr;
    QLabel* lblMultiPaymentName03 = nullptr;
    QCheckBox* chkMultiPaymentApplyAll = nullptr;
    QLabel* lblMultiPaymentTotalToBeCollected = nullptr;
    QLabel* lblMultiPaymentAmountCollected = nullptr;
    QLabel* lblMultiPaymentDifferenceRemaining = nullptr;
};

} // namespace tolvik::ui
