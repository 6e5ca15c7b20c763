/*
 * Builds the single-payment confirmation page in its container: one captioned group with the
 * published quote box above a sunken divider and the private quote box below. Show fills both
 * boxes from a Next result, and View reads them back with Confirm's enabled state. JoinChain must
 * run before any click, because both button handlers go through the stored chain. Confirm hands
 * the agent's choices and the payment screen's current view to ConfirmSinglePaymentClick, then
 * closes the window, returns to the first tab, or stays, depending on the outcome.
 */
#include "ui/SinglePaymentConfirmScreen.h"

#include "confirm/ConfirmSinglePayment.h"
#include "ui/DisplayText.h"
#include "ui/QuoteTextBox.h"
#include "ui/ScreenChain.h"
#include "ui/SinglePaymentScreen.h"
#include "ui/TabControls.h"

#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvik::ui {

SinglePaymentConfirmScreen::SinglePaymentConfirmScreen(QWidget* container, QObject* parent)
    : QObject(parent), m_container(container)
{
    // The upper box spans y 20 to 230, the divider 235 to 238 and the lower box 242 to 450, all
    // inside the group's 460 rows.
    frmSinglePaymentConfirmResult = AddFrame(container, QStringLiteral("frmSinglePaymentConfirmResult"),
                                             QStringLiteral("Confirmation Result"), QRect(8, 0, 513, 460));
    txtSinglePaymentConfirm = MakeQuoteTextBox(frmSinglePaymentConfirmResult,
                                               QStringLiteral("txtSinglePaymentConfirm"));
    txtSinglePaymentConfirm->setGeometry(10, 20, 493, 210);
    auto* divider = Placed(new QFrame(frmSinglePaymentConfirmResult), QStringLiteral("linSinglePaymentConfirm"),
                           QRect(10, 235, 493, 3));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    txtSinglePaymentConfirmShowPrivate = MakeQuoteTextBox(frmSinglePaymentConfirmResult,
                                                          QStringLiteral("txtSinglePaymentConfirmShowPrivate"));
    txtSinglePaymentConfirmShowPrivate->setGeometry(10, 242, 493, 208);
}

void SinglePaymentConfirmScreen::ClearSinglePaymentConfirm()
{
    // Only the upper box is emptied; the private box keeps its text until the next Show.
    txtSinglePaymentConfirm->clear();
}

void SinglePaymentConfirmScreen::Show(const SinglePaymentNextResult& result, const QString& privateText)
{
    txtSinglePaymentConfirm->setPlainText(DisplayText(result.publishedText));
    // When the result does not ask for the private quote to be copied, the lower box is emptied
    // rather than left holding an earlier quote.
    txtSinglePaymentConfirmShowPrivate->setPlainText(result.copyPrivateText ? privateText : QString());
}

void SinglePaymentConfirmScreen::JoinChain(ScreenChain& chain)
{
    m_chain = &chain;
    cmdSinglePaymentConfirmBack = AddChainButton(chain, m_container, "cmdSinglePaymentConfirmBack", kBackCaption,
                                                 false);
    cmdSinglePaymentConfirmConfirm = AddChainButton(chain, m_container, "cmdSinglePaymentConfirmConfirm",
                                                    kConfirmCaption, true);
    connect(cmdSinglePaymentConfirmBack, &QPushButton::clicked, this,
            &SinglePaymentConfirmScreen::cmdSinglePaymentConfirmBack_Click);
    connect(cmdSinglePaymentConfirmConfirm, &QPushButton::clicked, this,
            &SinglePaymentConfirmScreen::cmdSinglePaymentConfirmConfirm_Click);
}

void SinglePaymentConfirmScreen::ShowResult(const SinglePaymentNextResult& result, const QString& privateText)
{
    cmdSinglePaymentConfirmConfirm->setEnabled(result.confirmEnabled);
    Show(result, privateText);
}

PaymentConfirmView SinglePaymentConfirmScreen::View() const
{
    // Confirm counts as disabled while its button is null, so View can be read before JoinChain
    // has added the buttons.
    return {LogicText(txtSinglePaymentConfirm->toPlainText()),
            LogicText(txtSinglePaymentConfirmShowPrivate->toPlainText()),
            cmdSinglePaymentConfirmConfirm && cmdSinglePaymentConfirmConfirm->isEnabled()};
}

void SinglePaymentConfirmScreen::cmdSinglePaymentConfirmBack_Click()
{
    m_chain->ShowScreen(Screen::SinglePayment);
}

void SinglePaymentConfirmScreen::cmdSinglePaymentConfirmConfirm_Click()
{
    m_chain->ShowBusy();
    const AgentChoices choices = m_chain->Choices();
    const SingleConfirmChoices confirmChoices{choices, m_chain->screens().singlePayment->View()};
    // Failed is the starting outcome, so if the click does not set it, the screen neither closes
    // nor changes tab.
    ConfirmOutcome outcome = ConfirmOutcome::Failed;
    m_chain->RunClick([&] { outcome = ConfirmSinglePaymentClick(m_chain->api().Work(), confirmChoices); });
    // The busy state is lifted before closing or switching, on every outcome.
    m_chain->ShowFree();
    if (outcome == ConfirmOutcome::Exit)
        m_chain->CloseWindow(); // runs the unload
    else if (outcome == ConfirmOutcome::Continue)
        m_chain->SelectTab(0);
}

} // namespace tolvik::ui
