#pragma once
// The Quote & Confirm tab: its controls live inside frmQuoteContainer.
#include "agency/AgencyAPI.h"
#include "common/SelectionViews.h"
#include "common/TabFills.h"

#include <QObject>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tolvik::ui {

class ScreenChain;

class QuoteTabPage : public QObject {
    Q_OBJECT
public:
    QuoteTabPage(QWidget* container, const AgencyAPI& api, QObject* parent = nullptr);
    // Copies what the tab shows at start into its controls, as built.
    void Apply(const QuoteTabFill& fill);
    QuoteTabView View() const;               // receivedFrom is left empty: the window adds it
    QPushButton* StartToQuoteButton() const; // cmdQuoteStartToQuote
    // Wires Start to Quote, which hands its result to a private quote screen of the chain.
    void JoinChain(ScreenChain& chain);

private:
    void cmdQuoteStartToQuote_Click();

    void BuildControls(QWidget* container);
    void BuildPrivateFaresInfo(QWidget* container);
    void BuildNett(QWidget* container);
    void BuildContract(QWidget* container);
    void BuildFareQuoteCurrency(QWidget* container);
    void BuildTicketMod(QWidget* container);

    void chkQuoteFareQuoteInUsd_Click();
    void chkQuoteFareAlternativeCurrency_Click();
    void chkQuoteTicketMod_Click(int index);
    void chkQuoteTicketModETPT_Click();
    void UpperCaseOnLeaving(QLineEdit* box);

    const AgencyAPI& m_api;
    ScreenChain* m_chain = nullptr;

    QLineEdit* txtQuotePseudo = nullptr;
    QLineEdit* txtQuoteAccount = nullptr;

    QRadioButton* optQuoteNett01 = nullptr;
    QRadioButton* optQuoteNett02 = nullptr;
    QRadioButton* optQuoteNett03 = nullptr;
    QLineEdit* txtQuoteNettAi = nullptr;
    QLineEdit* txtQuoteNettVc = nullptr;
    QLineEdit* txtQuoteNettTc = nullptr;

    QRadioButton* optQuoteContract01 = nullptr;
    QRadioButton* optQuoteContract02 = nullptr;
    QRadioButton* optQuoteContract03 = nullptr;

    QCheckBox* chkQuoteFareQuoteInUsd = nullptr;
    QCheckBox* chkQuoteFareQuoteInUsdPrivate = nullptr;
    QCheckBox* chkQuoteFareQuoteInUsdPublished = nullptr;
    QCheckBox* chkQuoteFareAlternativeCurrency = nullptr;
    QCheckBox* chkQuoteFareAlternativeCurrencyPrivate = nullptr;
    QCheckBox* chkQuoteFareAlternativeCurrencyPublished = nullptr;

    std::array<QCheckBox*, 7> chkQuoteTicketMod{};
    std::array<QLineEdit*, 8> txtQuoteTicketMod{};
    QCheckBox* chkQuoteTicketModETPT = nullptr;
    std::array<QRadioButton*, 2> optQuoteTicketModETPT{};
    QCheckBox* chkQuoteTicketModForceClearEndorsement = nullptr;

    QPushButton* cmdQuoteStartToQuote = nullptr;
};

} // namespace tolvik::ui
