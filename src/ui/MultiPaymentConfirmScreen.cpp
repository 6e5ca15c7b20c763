/*
 * Builds the confirmation frame in its container and, once JoinChain has stored the chain, handles
 * the screen's two buttons. Back runs MultiPaymentConfirmBack with the payment screen's state and
 * net price and, unless the host refuses, restarts that screen and shows it again. Confirm runs
 * ConfirmMultiPaymentClick between ShowBusy and ShowFree, then closes the window or returns to tab
 * 0. JoinChain must come before any click, since both handlers dereference m_chain.
 */
#include "ui/MultiPaymentConfirmScreen.h"

#include "confirm/ConfirmMultiPayment.h"
#include "confirm/MultiPaymentStepping.h"
#include "ui/DisplayText.h"
#include "ui/MultiPaymentScreen.h"
#include "ui/QuoteTextBox.h"
#include "ui/ScreenChain.h"

#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvik::ui {

MultiPaymentConfirmScreen::MultiPaymentConfirmScreen(QWidget* container, QObject* parent)
    : QObject(parent), m_container(container)
{
    frmMultiPaymentConfirmResult = new QGroupBox(QStringLiteral("Confirmation Result"), container);
    frmMultiPaymentConfirmResult->setObjectName(QStringLiteral("frmMultiPaymentConfirmResult"));
    frmMultiPaymentConfirmResult->setGeometry(8, 0, 513, 460);
    txtMultiPaymentConfirm = MakeQuoteTextBox(frmMultiPaymentConfirmResult, QStringLiteral("txtMultiPaymentConfirm"));
    txtMultiPaymentConfirm->setGeometry(10, 20, 493, 208);
    auto* line = new QFrame(frmMultiPaymentConfirmResult);
    line->setObjectName(QStringLiteral("linMultiPaymentConfirm"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(10, 232, 493, 4);
    txtMultiPaymentConfirmShowPrivate = MakeQuoteTextBox(frmMultiPaymentConfirmResult,
                                                         QStringLiteral("txtMultiPaymentConfirmShowPrivate"));
    txtMultiPaymentConfirmShowPrivate->setGeometry(10, 240, 493, 210);
}

void MultiPaymentConfirmScreen::JoinChain(ScreenChain& chain)
{
    m_chain = &chain;
    cmdMultiPaymentConfirmBack = AddChainButton(chain, m_container, "cmdMultiPaymentConfirmBack", kBackCaption, false);
    cmdMultiPaymentConfirmConfirm = AddChainButton(chain, m_container, "cmdMultiPaymentConfirmConfirm", kConfirmCaption,
                                                   true);
    connect(cmdMultiPaymentConfirmBack, &QPushButton::clicked, this,
            &MultiPaymentConfirmScreen::cmdMultiPaymentConfirmBack_Click);
    connect(cmdMultiPaymentConfirmConfirm, &QPushButton::clicked, this,
            &MultiPaymentConfirmScreen::cmdMultiPaymentConfirmConfirm_Click);
}

void MultiPaymentConfirmScreen::Show(const std::string& publishedText, const std::string& privateText)
{
    txtMultiPaymentConfirm->setPlainText(DisplayText(publishedText));
    txtMultiPaymentConfirmShowPrivate->setPlainText(DisplayText(privateText));
}

PaymentConfirmView MultiPaymentConfirmScreen::View() const
{
    // Before JoinChain there is no Confirm button, and the view reports it as not enabled.
    return {LogicText(txtMultiPaymentConfirm->toPlainText()),
            LogicText(txtMultiPaymentConfirmShowPrivate->toPlainText()),
            cmdMultiPaymentConfirmConfirm && cmdMultiPaymentConfirmConfirm->isEnabled()};
}

void MultiPaymentConfirmScreen::cmdMultiPaymentConfirmBack_Click()
{
    // The choices and the net price are read before the host call runs inside RunClick.
    MultiPaymentScreen& payment = *m_chain->screens().multiPayment;
    const AgentChoices choices = m_chain->Choices();
    const std::string netPrice = payment.NetPriceText();
    AgencyAPI& api = m_chain->api();
    MultiPaymentStart start;
    // The payment screen changes only when RunClick reports success and the host did not refuse
    // the step back.
    if (m_chain->RunClick(
            [&] { start = MultiPaymentConfirmBack(api, api, api, choices.names, payment.state, netPrice); })
        && !start.refused) {
        payment.SetNextCaption(start.nextCaption);
        // With resetBoxes false, the card info is cleared but the IF, ASF and net price boxes keep
        // what the agent typed.
        payment.StartOver(start, false);
        m_chain->ShowScreen(Screen::MultiPayment);
    }
}

void MultiPaymentConfirmScreen::cmdMultiPaymentConfirmConfirm_Click()
{
    // Busy is shown before the choices are read, and it is cleared after RunClick whatever
    // RunClick reports.
    m_chain->ShowBusy();
    const AgentChoices choices = m_chain->Choices();
    // Failed remains when the lambda does not assign, so a failing click neither closes the window
    // nor changes the tab.
    ConfirmOutcome outcome = ConfirmOutcome::Failed;
    m_chain->RunClick([&] { outcome = ConfirmMultiPaymentClick(m_chain->api().Work(), choices); });
    m_chain->ShowFree();
    if (outcome == ConfirmOutcome::Exit)
        m_chain->CloseWindow(); // runs the unload
    else if (outcome == ConfirmOutcome::Continue)
        m_chain->SelectTab(0);
}

} // namespace tolvik::ui
