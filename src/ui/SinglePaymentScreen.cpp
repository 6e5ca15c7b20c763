/*
 * Builds and drives the payment screen of the single-payment path: a six-column passenger list, an
 * editable drop-down of forms of payment, and two hidden fixed-pitch boxes that share one spot
 * below it. Choosing from the drop-down shows the card box with its labels, the additional-info
 * box, or neither, according to the form its list position maps to. View reads the screen back as
 * that list position plus both boxes' texts. Next passes that view with the agent's choices to
 * SinglePaymentNext inside the chain's RunClick, and opens the confirm screen only when the step
 * ran and asks for confirmation.
 */
#include "ui/SinglePaymentScreen.h"

#include "ui/DisplayText.h"
#include "ui/PrivateQuoteScreen.h"
#include "ui/ScreenChain.h"
#include "ui/SinglePaymentConfirmScreen.h"
#include "ui/TabControls.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace tolvik::ui {

namespace {

constexpr const char* kNoneSelected = "-- None of Selected --";

// The box starts hidden, which is what lets the card and additional-info boxes sit on the same
// rectangle: the drop-down handler shows at most one of them.
QLineEdit* AddFixedPitchBox(QWidget* parent, const QString& name, const QRect& place)
{
    auto* box = Placed(new QLineEdit(parent), name, place);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9.0);
    box->setFont(fixed);
    box->hide();
    return box;
}

} // namespace

SinglePaymentScreen::SinglePaymentScreen(QWidget* container, QObject* parent) : QObject(parent), m_container(container)
{
    frmSinglePaymentMain = AddFrame(container, QStringLiteral("frmSinglePaymentMain"), QStringLiteral("Payment"),
                                    QRect(8, 0, 513, 460));

    lsvSinglePaymentFormOfPay01 = Placed(new QTreeWidget(frmSinglePaymentMain),
                                         QStringLiteral("lsvSinglePaymentFormOfPay01"), QRect(10, 20, 493, 260));
    lsvSinglePaymentFormOfPay01->setRootIsDecorated(false);
    lsvSinglePaymentFormOfPay01->setSelectionMode(QAbstractItemView::NoSelection);
    lsvSinglePaymentFormOfPay01->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"),
                                                  QStringLiteral("Private Fare"), QStringLiteral("Net Fare"),
                                                  QStringLiteral("ASF"), QStringLiteral("IF")});
    // Widths follow the header order; their sum, 150+40+85+85+75+50 = 485, fits inside the
    // 493-pixel-wide list.
    const int widths[] = {150, 40, 85, 85, 75, 50};
    for (int column = 0; column < 6; ++column)
        lsvSinglePaymentFormOfPay01->setColumnWidth(column, widths[column]);

    lblSinglePaymentFormOfPayHint = AddLabel(frmSinglePaymentMain, QStringLiteral("lblSinglePaymentFormOfPayHint"),
                                             QStringLiteral("Please select a form of payment :"),
                                             QRect(10, 292, 250, 16));
    cmbSinglePaymentFormOfPay01 = Placed(new QComboBox(frmSinglePaymentMain),
                                         QStringLiteral("cmbSinglePaymentFormOfPay01"), QRect(10, 312, 250, 22));
    cmbSinglePaymentFormOfPay01->setEditable(true);
    cmbSinglePaymentFormOfPay01->setInsertPolicy(QComboBox::NoInsert);
    // View matches the current text against the items, so this placeholder counts as a choice only
    // if some item has exactly the same text.
    cmbSinglePaymentFormOfPay01->setEditText(QString::fromLatin1(kNoneSelected));
    // activated fires only when the user picks from the list, not on setCurrentIndex, so the reset
    // in FillSinglePaymentFormOfPay does not run this handler.
    connect(cmbSinglePaymentFormOfPay01, &QComboBox::activated, this,
            &SinglePaymentScreen::cmbSinglePaymentFormOfPay01_Click);

    // The card and the additional-information fields share one place.
    lblSinglePaymentCardNo = AddLabel(frmSinglePaymentMain, QStringLiteral("lblSinglePaymentCardNo"),
                                      QStringLiteral("Card Info"), QRect(10, 346, 200, 16));
    txtSinglePaymentCardNo = AddFixedPitchBox(frmSinglePaymentMain, QStringLiteral("txtSinglePaymentCardNo"),
                                              QRect(10, 366, 493, 22));
    lblSinglePaymentExpireDate = AddLabel(frmSinglePaymentMain, QStringLiteral("lblSinglePaymentExpireDate"),
                                          QStringLiteral("e.g. 370000000000028*D1204*A1234"), QRect(10, 392, 300, 16));
    lblSinglePaymentAdditionInfo = AddLabel(frmSinglePaymentMain, QStringLiteral("lblSinglePaymentAdditionInfo"),
                                            QStringLiteral("Additional Info"), QRect(10, 346, 200, 16));
    txtSinglePaymentAdditionInfo = AddFixedPitchBox(frmSinglePaymentMain,
                                                    QStringLiteral("txtSinglePaymentAdditionInfo"),
                                                    QRect(10, 366, 493, 22));
    txtSinglePaymentAdditionInfo->setMaxLength(kAdditionInfoMaxLength);
    // The two boxes are already hidden by AddFixedPitchBox; hiding these three labels completes
    // the empty starting state.
    for (QLabel* label : {lblSinglePaymentCardNo, lblSinglePaymentExpireDate, lblSinglePaymentAdditionInfo})
        label->hide();
}

void SinglePaymentScreen::FillSinglePaymentFormOfPay()
{
    // Adding items to an editable, empty drop-down would show the first one.
    const QString shown = cmbSinglePaymentFormOfPay01->currentText();
    for (const FormOfPaymentRow& form : kFormsOfPayment)
        cmbSinglePaymentFormOfPay01->addItem(QString::fromLatin1(form.singleItem));
    // Index -1 clears the selection; restoring the saved text then puts back whatever was shown
    // before the items were added, such as the placeholder.
    cmbSinglePaymentFormOfPay01->setCurrentIndex(-1);
    cmbSinglePaymentFormOfPay01->setEditText(shown);
}

void SinglePaymentScreen::cmbSinglePaymentFormOfPay01_Click()
{
    const std::optional<FormOfPayment> form = FormAtSingleListPosition(View().formOfPay);
    // Comparing an empty optional with a value gives false, so when no form maps to the position
    // both flags are false and all five controls are hidden.
    const bool card = form == FormOfPayment::CreditCard;
    const bool misc = form == FormOfPayment::Miscellaneous;
    lblSinglePaymentCardNo->setVisible(card);
    txtSinglePaymentCardNo->setVisible(card);
    lblSinglePaymentExpireDate->setVisible(card);
    lblSinglePaymentAdditionInfo->setVisible(misc);
    txtSinglePaymentAdditionInfo->setVisible(misc);
}

void SinglePaymentScreen::ShowPassengers(const std::vector<SinglePaymentListRow>& rows)
{
    // Rows from an earlier call are dropped, so the list shows exactly the given rows.
    lsvSinglePaymentFormOfPay01->clear();
    for (const SinglePaymentListRow& row : rows) {
        auto* item = new QTreeWidgetItem(lsvSinglePaymentFormOfPay01);
        // The row key goes into column 0's user data, untouched by DisplayText, while the six
        // cells hold display text.
        item->setData(0, Qt::UserRole, QString::fromStdString(row.key));
        const std::string cells[] = {row.name, row.type, row.privateFare, row.netFare, row.asf, row.ifAmount};
        for (int column = 0; column < 6; ++column)
            item->setText(column, DisplayText(cells[column]));
    }
}

SinglePaymentView SinglePaymentScreen::View() const
{
    SinglePaymentView view;
    // Only a choice from the list counts, not text typed into the drop-down.
    view.formOfPay = cmbSinglePaymentFormOfPay01->findText(cmbSinglePaymentFormOfPay01->currentText(),
                                                           Qt::MatchExactly | Qt::MatchCaseSensitive);
    view.cardNo = LogicText(txtSinglePaymentCardNo->text());
    view.additionInfo = LogicText(txtSinglePaymentAdditionInfo->text());
    return view;
}

void SinglePaymentScreen::JoinChain(ScreenChain& chain)
{
    // The handlers reach the chain through this pointer; the buttons that trigger them exist only
    // after this call.
    m_chain = &chain;
    cmdSinglePaymentBack = AddChainButton(chain, m_container, "cmdSinglePaymentBack", kBackCaption, false);
    cmdSinglePaymentNext = AddChainButton(chain, m_container, "cmdSinglePaymentNext", kNextCaption, true);
    connect(cmdSinglePaymentBack, &QPushButton::clicked, this, &SinglePaymentScreen::cmdSinglePaymentBack_Click);
    connect(cmdSinglePaymentNext, &QPushButton::clicked, this, &SinglePaymentScreen::cmdSinglePaymentNext_Click);
}

void SinglePaymentScreen::cmdSinglePaymentBack_Click()
{
    m_chain->ShowScreen(Screen::SinglePrivateQuote);
}

void SinglePaymentScreen::cmdSinglePaymentNext_Click()
{
    // ShowFree at the end runs on every path: RunClick reports any exception from the step and
    // returns false instead of passing it on.
    m_chain->ShowBusy();
    // The choices and this screen's view are read before the step, so the work runs on these
    // copies.
    const AgentChoices choices = m_chain->Choices();
    const SinglePaymentView payment = View();
    SinglePaymentNextResult result;
    if (m_chain->RunClick([&] { result = SinglePaymentNext(m_chain->api().Work(), choices, payment); })
        && result.showConfirmation) {
        // The quote text is taken from the private quote screen at this moment and handed to the
        // confirm screen with the result.
        m_chain->screens().singlePaymentConfirm->ShowResult(result, m_chain->screens().singlePrivateQuote->QuoteText());
        m_chain->ShowScreen(Screen::SinglePaymentConfirm);
    }
    m_chain->ShowFree();
}

} // namespace tolvik::ui
