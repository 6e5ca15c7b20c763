/*
 * Runs the private quote screen for both payment paths in one class; the path decides the object
 * names and where Next leads. The constructor builds the frame and text box. JoinChain adds the
 * buttons, and Show and the clicks need them, so it must run first. On the Single path, Next
 * prepares net price rows from the net price screen's current boxes and shows that screen. On the
 * Multi path, Next starts the multi payment screen over with its boxes reset. Both run their step
 * inside RunClick and free the busy state afterwards.
 */
#include "ui/PrivateQuoteScreen.h"

#include "confirm/MultiPaymentStepping.h"
#include "confirm/NetPriceRows.h"
#include "quote/FareQuoteRun.h"
#include "ui/DisplayText.h"
#include "ui/MultiPaymentScreen.h"
#include "ui/QuoteTextBox.h"
#include "ui/ScreenChain.h"
#include "ui/SinglePaymentNetPriceScreen.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace tolvik::ui {

namespace {

// "Single" or "Multi": the object names of the two screens differ only by it.
QString PathName(PaymentPath path)
{
    // Any path other than Single gives "Multi".
    return path == PaymentPath::Single ? QStringLiteral("Single") : QStringLiteral("Multi");
}

QString ObjectName(PaymentPath path, const char* pattern)
{
    // Example: "frm%1PrivateQuoteMain" on the Single path becomes "frmSinglePrivateQuoteMain".
    return QString::fromLatin1(pattern).arg(PathName(path));
}

} // namespace

PrivateQuoteScreen::PrivateQuoteScreen(QWidget* container, PaymentPath path, QObject* parent)
    : QObject(parent), m_path(path)
{
    m_frame = new QGroupBox(QStringLiteral("Tolvik Confirmation"), container);
    m_frame->setObjectName(ObjectName(path, "frm%1PrivateQuoteMain"));
    m_frame->setGeometry(8, 0, 513, 460);
    m_textArea = MakeQuoteTextBox(m_frame, ObjectName(path, "txt%1PrivateQuoteTextArea"));
    m_textArea->setGeometry(10, 20, 493, 430);
}

void PrivateQuoteScreen::JoinChain(ScreenChain& chain)
{
    m_chain = &chain;
    QWidget* container = m_frame->parentWidget();
    // The names are kept in named byte arrays so their constData pointers stay valid through the
    // AddChainButton calls.
    const QByteArray back = ObjectName(m_path, "cmd%1PrivateQuoteBack").toLatin1();
    const QByteArray next = ObjectName(m_path, "cmd%1PrivateQuoteNext").toLatin1();
    cmdPrivateQuoteBack = AddChainButton(chain, container, back.constData(), kBackCaption, false);
    cmdPrivateQuoteNext = AddChainButton(chain, container, next.constData(), kNextCaption, true);
    connect(cmdPrivateQuoteBack, &QPushButton::clicked, this, &PrivateQuoteScreen::cmdPrivateQuoteBack_Click);
    connect(cmdPrivateQuoteNext, &QPushButton::clicked, this, &PrivateQuoteScreen::cmdPrivateQuoteNext_Click);
}

void PrivateQuoteScreen::Show(const StartToQuoteResult& result)
{
    // This dereferences the Next button, so JoinChain must have run.
    cmdPrivateQuoteNext->setEnabled(result.nextEnabled);
    if (result.setText)
        m_textArea->setPlainText(DisplayText(result.text));
}

QString PrivateQuoteScreen::QuoteText() const
{
    return m_textArea->toPlainText();
}

PrivateQuoteView PrivateQuoteScreen::View() const
{
    // Before JoinChain, View reports Next as disabled instead of dereferencing a null button.
    return {LogicText(QuoteText()), cmdPrivateQuoteNext && cmdPrivateQuoteNext->isEnabled()};
}

void PrivateQuoteScreen::cmdPrivateQuoteBack_Click()
{
    m_chain->ShowScreen(Screen::Quote);
}

void PrivateQuoteScreen::cmdPrivateQuoteNext_Click()
{
    if (m_path == PaymentPath::Single)
        NextToNetPrices();
    else
        NextToPayment();
}

void PrivateQuoteScreen::NextToNetPrices()
{
    m_chain->ShowBusy();
    SinglePaymentNetPriceScreen& netPrice = *m_chain->screens().singleNetPrice;
    const AgentChoices choices = m_chain->Choices();
    // The net price boxes are read before the step, so PrepareNetPriceRows works from what they
    // hold now. An empty result keeps the chain on this screen even when RunClick succeeds.
    const NetPriceRowsView current = netPrice.View();
    std::optional<NetPriceRowsView> rows;
    if (m_chain->RunClick([&] { rows = PrepareNetPriceRows(m_chain->api().Work(), choices, current); }) && rows) {
        netPrice.Show(*rows);
        m_chain->ShowScreen(Screen::SinglePaymentNetPrice);
    }
    m_chain->ShowFree();
}

void PrivateQuoteScreen::NextToPayment()
{
    m_chain->ShowBusy();
    MultiPaymentScreen& payment = *m_chain->screens().multiPayment;
    const AgentChoices choices = m_chain->Choices();
    MultiPaymentStart start;
    if (m_chain->RunClick([&] { start = MultiPrivateQuoteNext(m_chain->api().Work(), choices, payment.state); })
        && !start.refused) {
        // true also empties the card, IF, ASF and net price boxes. A refused start or a failed
        // click leaves the payment screen untouched.
        payment.StartOver(start, true);
        payment.SetNextCaption(start.nextCaption);
        m_chain->ShowScreen(Screen::MultiPayment);
    }
    // Runs after either outcome, so the busy state is always lifted.
    m_chain->ShowFree();
}

} // namespace tolvik::ui
