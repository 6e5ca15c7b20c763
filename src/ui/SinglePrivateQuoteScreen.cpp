/*
 * Wraps the private quote screen of the single-payment path: its frame and text area come from
 * BuildPrivateQuoteScreen, and JoinChain adds Back and Next. Show enables Next from a
 * start-to-quote result and replaces the text only when the result asks for it. Next prepares the
 * net price rows from what the net price screen currently shows, and moves there only when that
 * step runs without error.
 */
#include "ui/SinglePrivateQuoteScreen.h"

#include "confirm/NetPriceEntry.h"
#include "quote/FareQuoteRun.h"
#include "ui/DisplayText.h"
#include "ui/ScreenChain.h"
#include "ui/SinglePaymentNetPriceScreen.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvik::ui {

SinglePrivateQuoteScreen::SinglePrivateQuoteScreen(QWidget* container, QObject* parent)
    : QObject(parent),
      m_content(BuildPrivateQuoteScreen(container, QStringLiteral("frmSinglePrivateQuoteMain"),
                                        QStringLiteral("txtSinglePrivateQuoteTextArea")))
{
}

void SinglePrivateQuoteScreen::JoinChain(ScreenChain& chain)
{
    m_chain = &chain;
    // The buttons are placed in the widget that holds the frame, not inside the frame.
    QWidget* container = m_content.frame->parentWidget();
    cmdSinglePrivateQuoteBack = AddChainButton(chain, container, "cmdSinglePrivateQuoteBack", kBackCaption, false);
    cmdSinglePrivateQuoteNext = AddChainButton(chain, container, "cmdSinglePrivateQuoteNext", kNextCaption, true);
    connect(cmdSinglePrivateQuoteBack, &QPushButton::clicked, this,
            &SinglePrivateQuoteScreen::cmdSinglePrivateQuoteBack_Click);
    connect(cmdSinglePrivateQuoteNext, &QPushButton::clicked, this,
            &SinglePrivateQuoteScreen::cmdSinglePrivateQuoteNext_Click);
}

void SinglePrivateQuoteScreen::Show(const StartToQuoteResult& result)
{
    cmdSinglePrivateQuoteNext->setEnabled(result.nextEnabled);
    if (result.setText)
        m_content.SetText(result.text);
}

QString SinglePrivateQuoteScreen::QuoteText() const
{
    return m_content.textArea->toPlainText();
}

PrivateQuoteView SinglePrivateQuoteScreen::View() const
{
    // The null check lets View run before JoinChain has made the button; Next then reads as
    // disabled.
    return {LogicText(QuoteText()), cmdSinglePrivateQuoteNext && cmdSinglePrivateQuoteNext->isEnabled()};
}

void SinglePrivateQuoteScreen::cmdSinglePrivateQuoteBack_Click()
{
    m_chain->ShowScreen(Screen::Quote);
}

void SinglePrivateQuoteScreen::cmdSinglePrivateQuoteNext_Click()
{
    m_chain->ShowBusy();
    SinglePaymentNetPriceScreen& netPrice = *m_chain->screens().singleNetPrice;
    const AgentChoices choices = m_chain->Choices();
    const NetPriceRowsView current = netPrice.View();
    NetPriceRowsView rows;
    // The prepared rows are shown only when RunClick reports success; after a failure the net
    // price screen keeps its earlier rows.
    if (m_chain->RunClick([&] { rows = PrepareNetPriceRows(m_chain->api(), choices, current); })) {
        netPrice.Show(rows);
        m_chain->ShowScreen(Screen::SinglePaymentNetPrice);
    }
    // Runs whether or not the step succeeded.
    m_chain->ShowFree();
}

} // namespace tolvik::ui
