/*
 * Shows the private quote of the multi-payment path and moves the agent back to the Quote tab or
 * on to the multi payment screen. The constructor builds the frame and its text box. JoinChain
 * adds the Back and Next buttons. Show and the click handlers use those buttons and the chain, so
 * JoinChain has to run before them. Next runs the multi-payment start inside the chain's RunClick.
 * Only a start that succeeds and is not refused resets and loads the payment page and switches to
 * it.
 */
#include "ui/MultiPrivateQuoteScreen.h"

#include "confirm/MultiPaymentStepping.h"
#include "quote/FareQuoteRun.h"
#include "ui/DisplayText.h"
#include "ui/MultiPaymentPage.h"
#include "ui/ScreenChain.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvik::ui {

MultiPrivateQuoteScreen::MultiPrivateQuoteScreen(QWidget* container, QObject* parent)
    : QObject(parent),
      m_content(BuildPrivateQuoteScreen(container, QStringLiteral("frmMultiPrivateQuoteMain"),
                                        QStringLiteral("txtMultiPrivateQuoteTextArea")))
{
}

void MultiPrivateQuoteScreen::JoinChain(ScreenChain& chain)
{
    m_chain = &chain;
    // The buttons go into the frame's parent widget, beside the frame rather than inside it.
    QWidget* container = m_content.frame->parentWidget();
    cmdMultiPrivateQuoteBack = AddChainButton(chain, container, "cmdMultiPrivateQuoteBack", kBackCaption, false);
    cmdMultiPrivateQuoteNext = AddChainButton(chain, container, "cmdMultiPrivateQuoteNext", kNextCaption, true);
    connect(cmdMultiPrivateQuoteBack, &QPushButton::clicked, this,
            &MultiPrivateQuoteScreen::cmdMultiPrivateQuoteBack_Click);
    connect(cmdMultiPrivateQuoteNext, &QPushButton::clicked, this,
            &MultiPrivateQuoteScreen::cmdMultiPrivateQuoteNext_Click);
}

void MultiPrivateQuoteScreen::Show(const StartToQuoteResult& result)
{
    // This dereferences the Next button, which exists only after JoinChain. When the result
    // carries no text, the box keeps what it held.
    cmdMultiPrivateQuoteNext->setEnabled(result.nextEnabled);
    if (result.setText)
        m_content.SetText(result.text);
}

QString MultiPrivateQuoteScreen::QuoteText() const
{
    return m_content.textArea->toPlainText();
}

PrivateQuoteView MultiPrivateQuoteScreen::View() const
{
    // The null check lets View run before JoinChain, and Next then reads as disabled.
    return {LogicText(QuoteText()), cmdMultiPrivateQuoteNext && cmdMultiPrivateQuoteNext->isEnabled()};
}

void MultiPrivateQuoteScreen::cmdMultiPrivateQuoteBack_Click()
{
    m_chain->ShowScreen(Screen::Quote);
}

void MultiPrivateQuoteScreen::cmdMultiPrivateQuoteNext_Click()
{
    // ShowFree below runs however the click ends: success, a failure inside RunClick, or a refused
    // start.
    m_chain->ShowBusy();
    MultiPaymentPage& payment = *m_chain->screens().multiPayment;
    const AgentChoices choices = m_chain->Choices();
    MultiPaymentStart start;
    // The agent's choices are read before the step runs. On failure or refusal the chain stays on
    // this screen and the payment page is left as it was.
    if (m_chain->RunClick([&] { start = MultiPrivateQuoteNext(m_chain->api(), choices, payment.state); })
        && !start.refused) {
        payment.StartOver(start, true);
        payment.SetNextCaption(start.nextCaption);
        m_chain->ShowScreen(Screen::MultiPayment);
    }
    m_chain->ShowFree();
}

} // namespace tolvik::ui
