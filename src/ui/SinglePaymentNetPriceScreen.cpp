/*
 * Builds the net-price page: a captioned group holding one row group per net-price row, each row
 * starting hidden with four amount boxes labelled Private Fare, Net Fare, ASF and IF. Show sets
 * each row's visibility and texts from a rows view, and View reads them back field for field, so
 * the two round-trip. Next passes the rows and the agent's names to StoreNetPrices. Only when the
 * click runs and the prices are stored does it list the returned passenger rows on the payment
 * screen and move there. Back returns to the private quote screen, and JoinChain must run before
 * any click.
 */
#include "ui/SinglePaymentNetPriceScreen.h"

#include "ui/DisplayText.h"
#include "ui/ScreenChain.h"
#include "ui/SinglePaymentScreen.h"
#include "ui/TabControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace tolvik::ui {

namespace {

QLineEdit* AddAmountBox(QGroupBox* row, const QString& name, const QString& caption, int column)
{
    // Columns start 120 pixels apart: column 0 at x 10, 1 at 130, 2 at 250 and 3 at 370, whose
    // 110-pixel box ends at 480 inside the 493-wide row.
    const int left = 10 + column * 120;
    // The label's name swaps the box name's first three characters for "lbl", so the box
    // "txtSinglePaymentNetPriceASF(0)" gets the label "lblSinglePaymentNetPriceASF(0)".
    AddLabel(row, QStringLiteral("lbl") + name.mid(3), caption, QRect(left, 16, 110, 16));
    return Placed(new QLineEdit(row), name, QRect(left, 34, 110, 21));
}

} // namespace

SinglePaymentNetPriceScreen::SinglePaymentNetPriceScreen(QWidget* container, QObject* parent)
    : QObject(parent), m_container(container)
{
    frmSinglePaymentNetPriceMain = AddFrame(container, QStringLiteral("frmSinglePaymentNetPriceMain"),
                                            QStringLiteral("Net Price"), QRect(8, 0, 513, 460));
    for (int i = 0; i < kNetPriceRowCount; ++i) {
        const QString index = QStringLiteral("(%1)").arg(i);
        // Rows are 66 pixels tall and start 72 apart (y 20, 92, 164, and so on), leaving 6 pixels
        // between them; the "(i)" suffix gives each row and box its own object name.
        QGroupBox* row = AddFrame(frmSinglePaymentNetPriceMain, QStringLiteral("frmSinglePaymentNetPrice") + index,
                                  QString::fromLatin1(kNetPriceRowCaptions[static_cast<size_t>(i)]),
                                  QRect(10, 20 + i * 72, 493, 66));
        frmSinglePaymentNetPrice[i] = row;
        txtSinglePaymentNetPricePrivatePrice[i] = AddAmountBox(
            row, QStringLiteral("txtSinglePaymentNetPricePrivatePrice") + index, QStringLiteral("Private Fare"), 0);
        // The private fare is shown for reference; the other three boxes take input.
        txtSinglePaymentNetPricePrivatePrice[i]->setReadOnly(true);
        txtSinglePaymentNetPrice[i] = AddAmountBox(row, QStringLiteral("txtSinglePaymentNetPrice") + index,
                                                   QStringLiteral("Net Fare"), 1);
        txtSinglePaymentNetPriceASF[i] = AddAmountBox(row, QStringLiteral("txtSinglePaymentNetPriceASF") + index,
                                                      QStringLiteral("ASF"), 2);
        txtSinglePaymentNetPriceIF[i] = AddAmountBox(row, QStringLiteral("txtSinglePaymentNetPriceIF") + index,
                                                     QStringLiteral("IF"), 3);
        // Every row starts hidden; Show reveals only those the view marks visible.
        row->hide();
    }
}

NetPriceRowsView SinglePaymentNetPriceScreen::View() const
{
    NetPriceRowsView rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A row counts as shown by its own flag: the screen itself may be hidden.
        rows[i].visible = !frmSinglePaymentNetPrice[i]->isHidden();
        rows[i].privatePrice = LogicText(txtSinglePaymentNetPricePrivatePrice[i]->text());
        rows[i].netFare = LogicText(txtSinglePaymentNetPrice[i]->text());
        rows[i].asf = LogicText(txtSinglePaymentNetPriceASF[i]->text());
        rows[i].ifAmount = LogicText(txtSinglePaymentNetPriceIF[i]->text());
    }
    return rows;
}

void SinglePaymentNetPriceScreen::Show(const NetPriceRowsView& rows)
{
    // The loop runs to rows.size() and indexes the member arrays with it, so those arrays must
    // hold at least that many rows.
    for (size_t i = 0; i < rows.size(); ++i) {
        frmSinglePaymentNetPrice[i]->setVisible(rows[i].visible);
        txtSinglePaymentNetPricePrivatePrice[i]->setText(QString::fromStdString(rows[i].privatePrice));
        txtSinglePaymentNetPrice[i]->setText(QString::fromStdString(rows[i].netFare));
        txtSinglePaymentNetPriceASF[i]->setText(QString::fromStdString(rows[i].asf));
        txtSinglePaymentNetPriceIF[i]->setText(QString::fromStdString(rows[i].ifAmount));
    }
}

void SinglePaymentNetPriceScreen::JoinChain(ScreenChain& chain)
{
    m_chain = &chain;
    cmdSinglePaymentNetPriceBack = AddChainButton(chain, m_container, "cmdSinglePaymentNetPriceBack", kBackCaption,
                                                  false);
    cmdSinglePaymentNetPriceNext = AddChainButton(chain, m_container, "cmdSinglePaymentNetPriceNext", kNextCaption,
                                                  true);
    connect(cmdSinglePaymentNetPriceBack, &QPushButton::clicked, this,
            &SinglePaymentNetPriceScreen::cmdSinglePaymentNetPriceBack_Click);
    connect(cmdSinglePaymentNetPriceNext, &QPushButton::clicked, this,
            &SinglePaymentNetPriceScreen::cmdSinglePaymentNetPriceNext_Click);
}

void SinglePaymentNetPriceScreen::cmdSinglePaymentNetPriceBack_Click()
{
    m_chain->ShowScreen(Screen::SinglePrivateQuote);
}

void SinglePaymentNetPriceScreen::cmdSinglePaymentNetPriceNext_Click()
{
    // The busy state shown here is lifted at the end whether or not the prices were stored.
    m_chain->ShowBusy();
    const AgentChoices choices = m_chain->Choices();
    const NetPriceRowsView rows = View();
    AgencyAPI& api = m_chain->api();
    StoreNetPricesResult result;
    // The same api object serves as all three services StoreNetPrices takes. The screen changes
    // only when RunClick reports success and the result says stored; otherwise the page stays as
    // it is, with the user's entries.
    if (m_chain->RunClick([&] { result = StoreNetPrices(api, api, api, rows, choices.names); }) && result.stored) {
        // The passenger rows go to the payment screen before it is shown, so it opens with them
        // already listed.
        m_chain->screens().singlePayment->ShowPassengers(result.listRows);
        m_chain->ShowScreen(Screen::SinglePayment);
    }
    m_chain->ShowFree();
}

} // namespace tolvik::ui
