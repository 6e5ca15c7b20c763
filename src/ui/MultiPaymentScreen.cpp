/*
 * Builds and runs the payment screen of the multi-payment path: passenger name, net price, CD and
 * VC boxes, three form-of-payment slots, an apply-all box and three total labels. A slot's chosen
 * form decides, through FieldsForForm, whether its amount is editable and which card,
 * additional-info and ASF fields show. Amount and net price edits must pass IsPaymentNumeric, then
 * become new total labels computed from `state`. StartOver and LoadNextPassenger fill the screen
 * for a passenger, View collects it, and Next hands it to MultiPaymentNext. FillMultiPaymentCombos
 * must fill the lists before positions are chosen in them, and JoinChain must precede any button
 * click.
 */
#include "ui/MultiPaymentScreen.h"

#include "confirm/MultiPaymentNumbers.h"
#include "ui/DisplayText.h"
#include "ui/MultiPaymentConfirmScreen.h"
#include "ui/PrivateQuoteScreen.h"
#include "ui/ScreenChain.h"
#include "ui/TabControls.h"
#include "ui/TabFocusWatch.h"
#include "ui/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tolvik::ui {

namespace {

// This is the selection length used after an empty box is reset to "0". QLineEdit clamps it to the
// text, so the whole "0" is selected and the next key typed replaces it.
constexpr int kSelectAllLength = 10;
// Shown in both confirmation boxes when MultiPaymentNext gives no published quote text.
constexpr const char* kNoInformation = "No information available.";

QLineEdit* AddBox(QWidget* parent, const QString& name, const QRect& place)
{
    return Placed(new QLineEdit(parent), name, place);
}

// The system's fixed-pitch font at 8.25 points is shared by the card box, its example label and
// the additional-info box, so typed text and the example have the same character width.
QFont FixedPitch()
{
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(8.25);
    return fixed;
}

// Takes the font by value and returns the changed copy; the widget's own font is untouched until
// the copy is set on it.
QFont Bold(QFont font, qreal points)
{
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

std::string TextOf(const QLineEdit* box)
{
    return LogicText(box->text());
}

} // namespace

MultiPaymentScreen::MultiPaymentScreen(QWidget* container, const AgencyAPI& api, QObject* parent)
    : QObject(parent), m_container(container), m_api(api)
{
    // The controls are built and given their "0" texts before any connection exists, so no handler
    // runs during construction.
    BuildControls(container);
    for (int i = 0; i < 3; ++i) {
        // The index change covers the program's choices and the agent's new
        // ones; the activation also the agent's choice of the entry already shown.
        connect(cmbMultiPaymentFormOfPay[i], &QComboBox::currentIndexChanged, this,
                [this, i] { cmbMultiPaymentFormOfPay_Click(i); });
        // An agent's choice of a new entry raises both signals and so runs the handling twice,
        // setting the same fields each time.
        connect(cmbMultiPaymentFormOfPay[i], &QComboBox::activated, this,
                [this, i] { cmbMultiPaymentFormOfPay_Click(i); });
        connect(txtMultiPaymentFormOfPay[i], &QLineEdit::textChanged, this,
                [this, i] { txtMultiPaymentFormOfPay_Change(i, false); });
        // The callback given to the watch runs the same check with leaving set; only that path
        // calls KeepFocus.
        new TabFocusWatch(txtMultiPaymentFormOfPay[i], nullptr,
                          [this, i] { txtMultiPaymentFormOfPay_Change(i, true); });
    }
    connect(txtMultiPaymentFormOfPayNet, &QLineEdit::textChanged, this,
            [this] { txtMultiPaymentFormOfPayNet_Change(false); });
    new TabFocusWatch(txtMultiPaymentFormOfPayNet, nullptr, [this] { txtMultiPaymentFormOfPayNet_Change(true); });
}

void MultiPaymentScreen::BuildControls(QWidget* container)
{
    QGroupBox* main = AddFrame(container, QStringLiteral("frmMultiPaymentMain"), QStringLiteral("Payment"),
                               QRect(8, 0, 513, 460));

    QGroupBox* passenger = AddFrame(main, QStringLiteral("frmMultiPaymentPassenger"), QStringLiteral("Passenger"),
                                    QRect(8, 16, 497, 49));
    AddLabel(passenger, QStringLiteral("lblMultiPaymentName01"), QStringLiteral("P"), QRect(10, 22, 12, 17));
    lblMultiPaymentName02 = AddLabel(passenger, QStringLiteral("lblMultiPaymentName02"), QString(),
                                     QRect(24, 22, 40, 17));
    lblMultiPaymentName03 = AddLabel(passenger, QStringLiteral("lblMultiPaymentName03"), QString(),
                                     QRect(72, 16, 417, 27));
    lblMultiPaymentName03->setFont(Bold(lblMultiPaymentName03->font(), 12));
    // "FIRST NAME, SURNAME": a long name shrinks, then loses the start of its first name, never its surname.
    AllowShrinking(lblMultiPaymentName03, 8, Qt::ElideLeft);

    AddLabel(main, QStringLiteral("lblMultiPaymentFormOfPayNet"), QStringLiteral("Net Price"), QRect(16, 74, 57, 17));
    txtMultiPaymentFormOfPayNet = AddBox(main, QStringLiteral("txtMultiPaymentFormOfPayNet"), QRect(72, 72, 89, 20));
    AddLabel(main, QStringLiteral("lblMultiPaymentFormOfPayCd"), QStringLiteral("CD"), QRect(184, 74, 25, 17));
    txtMultiPaymentFormOfPayCd = AddBox(main, QStringLiteral("txtMultiPaymentFormOfPayCd"), QRect(208, 72, 105, 20));
    AddLabel(main, QStringLiteral("lblMultiPaymentFormOfPayVc"), QStringLiteral("VC"), QRect(336, 74, 25, 17));
    txtMultiPaymentFormOfPayVc = AddBox(main, QStringLiteral("txtMultiPaymentFormOfPayVc"), QRect(360, 72, 105, 20));
    txtMultiPaymentFormOfPayNet->setText(QStringLiteral("0"));
    txtMultiPaymentFormOfPayCd->setText(QStringLiteral("0"));
    txtMultiPaymentFormOfPayVc->setText(QStringLiteral("0"));

    // Slots are placed 88 apart starting at 100, giving tops of 100, 188 and 276. The last slot,
    // 84 high, ends at 360, above the apply-all box at 366.
    for (int i = 0; i < 3; ++i)
        BuildSlot(main, i, 100 + 88 * i);

    chkMultiPaymentApplyAll = Placed(
        new QCheckBox(QStringLiteral("Same payment pattern apply to all passengers in this passenger type"), main),
        QStringLiteral("chkMultiPaymentApplyAll"), QRect(16, 366, 489, 17));

    auto* display = Placed(new QFrame(main), QStringLiteral("frmMultiPaymentDisplay"), QRect(8, 388, 497, 66));
    display->setFrameShape(QFrame::NoFrame);
    const QFont bold = Bold(display->font(), 8.25);
    // Pointers to the three label members let one loop create, place and embolden them, at tops of
    // 2, 23 and 44.
    QLabel** totals[] = {&lblMultiPaymentTotalToBeCollected, &lblMultiPaymentAmountCollected,
                         &lblMultiPaymentDifferenceRemaining};
    const char* names[] = {"lblMultiPaymentTotalToBeCollected", "lblMultiPaymentAmountCollected",
                           "lblMultiPaymentDifferenceRemaining"};
    for (int k = 0; k < 3; ++k) {
        *totals[k] = AddLabel(display, QString::fromLatin1(names[k]), QString(), QRect(8, 2 + 21 * k, 481, 19));
        (*totals[k])->setFont(bold);
    }
}

void MultiPaymentScreen::BuildSlot(QWidget* parent, int i, int top)
{
    // Frame names count from 01 while control names count from (0): slot i = 1 is
    // frmMultiPaymentFormOfPay02, which holds cmbMultiPaymentFormOfPay(1).
    QGroupBox* frame = AddFrame(parent, QStringLiteral("frmMultiPaymentFormOfPay0%1").arg(i + 1),
                                QStringLiteral("Form of Payment %1").arg(i + 1), QRect(8, top, 497, 84));
    frmMultiPaymentFormOfPay[i] = frame;
    cmbMultiPaymentFormOfPay[i] = Placed(new QComboBox(frame), QStringLiteral("cmbMultiPaymentFormOfPay(%1)").arg(i),
                                         QRect(8, 20, 161, 21));
    cmbMultiPaymentFormOfPay[i]->setEditable(false);
    AddLabel(frame, QStringLiteral("lblMultiPaymentFormOfPayAmount(%1)").arg(i), QStringLiteral("Amount"),
             QRect(184, 22, 49, 17));
    txtMultiPaymentFormOfPay[i] = AddBox(frame, QStringLiteral("txtMultiPaymentFormOfPay(%1)").arg(i),
                                         QRect(232, 20, 97, 20));
    // Only the first slot's amount starts editable; the others become editable once their chosen
    // form allows it.
    txtMultiPaymentFormOfPay[i]->setEnabled(i == 0);

    // The card and additional-information fields share one place.
    lblMultiPaymentFormOfPayCardInfo[i] = AddLabel(frame, QStringLiteral("lblMultiPaymentFormOfPayCardInfo(%1)").arg(i),
                                                   QStringLiteral("Card Info"), QRect(8, 50, 65, 17));
    txtMultiPaymentFormOfPayCardInfo[i] = AddBox(frame, QStringLiteral("txtMultiPaymentFormOfPayCardInfo(%1)").arg(i),
                                                 QRect(96, 48, 233, 20));
    txtMultiPaymentFormOfPayCardInfo[i]->setFont(FixedPitch());
    lblMultiPaymentFormOfPayCardEg[i] = AddLabel(frame, QStringLiteral("lblMultiPaymentFormOfPayCardEg(%1)").arg(i),
                                                 QStringLiteral("e.g. 370000000000028*D1204*A1234"),
                                                 QRect(96, 68, 297, 14));
    lblMultiPaymentFormOfPayCardEg[i]->setFont(FixedPitch());
    lblMultiPaymentFormOfPayAdditionInfo[i] = AddLabel(
        frame, QStringLiteral("lblMultiPaymentFormOfPayAdditionInfo(%1)").arg(i), QStringLiteral("Additional Info"),
        QRect(8, 50, 89, 17));
    txtMultiPaymentFormOfPayAdditionInfo[i] = AddBox(frame,
                                                     QStringLiteral("txtMultiPaymentFormOfPayAdditionInfo(%1)").arg(i),
                                                     QRect(96, 48, 281, 20));
    txtMultiPaymentFormOfPayAdditionInfo[i]->setMaxLength(38);
    txtMultiPaymentFormOfPayAdditionInfo[i]->setFont(FixedPitch());

    lblMultiPaymentFormOfPayASF[i] = AddLabel(frame, QStringLiteral("lblMultiPaymentFormOfPayASF(%1)").arg(i),
                                              QStringLiteral("ASF"), QRect(352, 22, 25, 17));
    txtMultiPaymentFormOfPayASF[i] = AddBox(frame, QStringLiteral("txtMultiPaymentFormOfPayASF(%1)").arg(i),
                                            QRect(384, 20, 65, 20));
    lblMultiPaymentFormOfPayIF[i] = AddLabel(frame, QStringLiteral("lblMultiPaymentFormOfPayIF(%1)").arg(i),
                                             QStringLiteral("IF"), QRect(352, 50, 25, 17));
    txtMultiPaymentFormOfPayIF[i] = AddBox(frame, QStringLiteral("txtMultiPaymentFormOfPayIF(%1)").arg(i),
                                           QRect(384, 48, 65, 20));
    // These fields start hidden. cmbMultiPaymentFormOfPay_Click later shows the card,
    // additional-info and ASF pairs as the form needs, but the IF pair is not among them. The ASF
    // pair starts visible.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{lblMultiPaymentFormOfPayCardInfo[i], txtMultiPaymentFormOfPayCardInfo[i],
                                         lblMultiPaymentFormOfPayCardEg[i], lblMultiPaymentFormOfPayAdditionInfo[i],
                                         txtMultiPaymentFormOfPayAdditionInfo[i], lblMultiPaymentFormOfPayIF[i],
                                         txtMultiPaymentFormOfPayIF[i]})
        hidden->setVisible(false);
}

void MultiPaymentScreen::FillMultiPaymentCombos()
{
    for (QComboBox* list : cmbMultiPaymentFormOfPay) {
        // A list that is being filled has nothing chosen yet: no selection handling runs.
        const QSignalBlocker quiet(list);
        // The not-applicable entry takes position 0, and the forms follow in kFormsOfPayment
        // order.
        list->addItem(QString::fromLatin1(kMultiListNotApplicableItem));
        for (const FormOfPaymentRow& form : kFormsOfPayment)
            list->addItem(QString::fromLatin1(form.multiItem));
        // Index -1 leaves the list with no entry chosen.
        list->setCurrentIndex(-1);
    }
}

// ---- handlers ---------------------------------------------------------------------

void MultiPaymentScreen::cmbMultiPaymentFormOfPay_Click(int i)
{
    // With nothing chosen the position is -1, and it is passed to FieldsForForm as -1.
    const int position = cmbMultiPaymentFormOfPay[i]->currentIndex();
    const SlotFields fields = FieldsForForm(static_cast<int16_t>(position));
    if (!fields.amountEnabled) {
        // A slot whose form takes no amount is set to "0"; that text change runs the amount
        // handling, and the totals follow.
        txtMultiPaymentFormOfPay[i]->setText(QStringLiteral("0"));
        txtMultiPaymentFormOfPay[i]->setEnabled(false);
    } else {
        txtMultiPaymentFormOfPay[i]->setEnabled(true);
    }
    lblMultiPaymentFormOfPayCardInfo[i]->setVisible(fields.cardInfo);
    txtMultiPaymentFormOfPayCardInfo[i]->setVisible(fields.cardInfo);
    lblMultiPaymentFormOfPayCardEg[i]->setVisible(fields.cardInfo);
    lblMultiPaymentFormOfPayAdditionInfo[i]->setVisible(fields.additionInfo);
    txtMultiPaymentFormOfPayAdditionInfo[i]->setVisible(fields.additionInfo);
    lblMultiPaymentFormOfPayASF[i]->setVisible(fields.asf);
    txtMultiPaymentFormOfPayASF[i]->setVisible(fields.asf);
}

void MultiPaymentScreen::txtMultiPaymentFormOfPay_Change(int i, bool leaving)
{
    QLineEdit* box = txtMultiPaymentFormOfPay[i];
    // Example: the agent deletes "120". The box becomes "0", the nested run computes the totals
    // from "0", and this outer run only selects the new text.
    if (box->text().isEmpty()) {
        box->setText(QStringLiteral("0")); // runs this handling again
        box->setSelection(0, kSelectAllLength);
        return;
    }
    // Every non-numeric text change shows the message, including while the agent is still typing;
    // only the leaving check also holds the focus.
    if (!IsPaymentNumeric(TextOf(box), m_api.decimalSeparator)) {
        m_api.Message("Please enter numerical value");
        if (leaving)
            KeepFocus(box);
        return;
    }
    // The totals are computed from `state` and all three amounts, not just this slot's amount.
    ShowLabels(LabelsAfterAmount(state, Amounts(), m_api.strPublishedCurrency, m_api.intPrivateDecPos,
                                 m_api.decimalSeparator));
}

void MultiPaymentScreen::txtMultiPaymentFormOfPayNet_Change(bool leaving)
{
    QLineEdit* box = txtMultiPaymentFormOfPayNet;
    // The same empty rule as for the amounts applies: the box becomes "0", selected, and the
    // nested run does the totals.
    if (box->text().isEmpty()) {
        box->setText(QStringLiteral("0"));
        box->setSelection(0, kSelectAllLength);
        return;
    }
    // Unlike the amounts, a non-numeric net price shows no message, though leaving still keeps the
    // focus.
    if (!IsPaymentNumeric(TextOf(box), m_api.decimalSeparator)) {
        if (leaving)
            KeepFocus(box);
        return;
    }
    // The net price is passed beside the three amounts, so the totals reflect both.
    ShowLabels(LabelsAfterNetPrice(state, TextOf(box), Amounts(), m_api.strPublishedCurrency, m_api.intPrivateDecPos,
                                   m_api.decimalSeparator));
}

void MultiPaymentScreen::KeepFocus(QLineEdit* box)
{
    // The refusal is emitted first. The focus is then set back by a zero-delay timer, after the
    // focus move under way has finished; the box is the timer's context, so the call is dropped if
    // the box is destroyed.
    emit ValidationRefused();
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

// ---- loading passengers ------------------------------------------------------------

void MultiPaymentScreen::ChooseForm(int i, int position)
{
    {
        // While blocked, the list raises no currentIndexChanged, so the handling below runs
        // exactly once whether or not the position changed.
        const QSignalBlocker quiet(cmbMultiPaymentFormOfPay[i]);
        cmbMultiPaymentFormOfPay[i]->setCurrentIndex(position);
    }
    cmbMultiPaymentFormOfPay_Click(i); // a choice from code runs the handling, also of the same entry
}

void MultiPaymentScreen::ShowLabels(const MultiPaymentLabels& labels)
{
    // An empty text leaves its label as it was, so labels that carry only a total change just the
    // total line.
    if (!labels.total.empty())
        lblMultiPaymentTotalToBeCollected->setText(DisplayText(labels.total));
    if (!labels.collected.empty())
        lblMultiPaymentAmountCollected->setText(DisplayText(labels.collected));
    if (!labels.difference.empty())
        lblMultiPaymentDifferenceRemaining->setText(DisplayText(labels.difference));
}

void MultiPaymentScreen::StartOver(const MultiPaymentStart& start, bool resetBoxes)
{
    // The names stay blank when the start has no first passenger.
    lblMultiPaymentName02->clear();
    lblMultiPaymentName03->clear();
    if (start.first) {
        // These texts run the amount handling, which shows totals from the new amounts; the
        // start's own labels then replace any non-empty line.
        txtMultiPaymentFormOfPay[0]->setText(DisplayText(state.strTotalToBeCollected));
        txtMultiPaymentFormOfPay[1]->setText(QStringLiteral("0"));
        txtMultiPaymentFormOfPay[2]->setText(QStringLiteral("0"));
        ShowLabels(start.first->labels);
        lblMultiPaymentName02->setText(DisplayText(start.first->name02));
        lblMultiPaymentName03->setText(DisplayText(start.first->name03));
    }
    // Slot 0 always restarts on Cash and slots 1 and 2 on not applicable, each with its fields set
    // by the selection handling.
    ChooseForm(0, MultiListPosition(FormOfPayment::Cash));
    ChooseForm(1, kMultiListNotApplicable);
    ChooseForm(2, kMultiListNotApplicable);
    for (int i = 0; i < 3; ++i) {
        // Card info is always emptied, but IF, ASF and net price are emptied only with resetBoxes,
        // so a return from confirmation keeps them.
        txtMultiPaymentFormOfPayCardInfo[i]->clear();
        if (resetBoxes) {
            txtMultiPaymentFormOfPayIF[i]->clear();
            txtMultiPaymentFormOfPayASF[i]->clear();
        }
    }
    if (resetBoxes)
        txtMultiPaymentFormOfPayNet->clear(); // becomes "0": the total follows
}

void MultiPaymentScreen::LoadNextPassenger(const MultiPassengerLoad& load)
{
    // Forms, amounts, net price, IF and ASF carry over to the next passenger; only the totals, the
    // card boxes and the names change.
    ShowLabels(load.labels);
    for (QLineEdit* card : txtMultiPaymentFormOfPayCardInfo)
        card->clear();
    lblMultiPaymentName02->setText(DisplayText(load.name02));
    lblMultiPaymentName03->setText(DisplayText(load.name03));
}

// ---- views -------------------------------------------------------------------------

std::array<std::string, 3> MultiPaymentScreen::Amounts() const
{
    return {TextOf(txtMultiPaymentFormOfPay[0]), TextOf(txtMultiPaymentFormOfPay[1]),
            TextOf(txtMultiPaymentFormOfPay[2])};
}

std::string MultiPaymentScreen::NetPriceText() const
{
    return TextOf(txtMultiPaymentFormOfPayNet);
}

MultiPaymentView MultiPaymentScreen::View() const
{
    MultiPaymentView view;
    for (int i = 0; i < 3; ++i) {
        PaymentSlotView& slot = view.paymentSlots[static_cast<size_t>(i)];
        // This is the raw list position, which is -1 when no form is chosen.
        slot.formOfPay = static_cast<int16_t>(cmbMultiPaymentFormOfPay[i]->currentIndex());
        slot.amount = TextOf(txtMultiPaymentFormOfPay[i]);
        slot.cardInfo = TextOf(txtMultiPaymentFormOfPayCardInfo[i]);
        slot.additionInfo = TextOf(txtMultiPaymentFormOfPayAdditionInfo[i]);
        slot.asf = TextOf(txtMultiPaymentFormOfPayASF[i]);
        // isHidden reads the box's own hidden flag, so the value is right even while the screen
        // itself is not shown.
        slot.asfShown = !txtMultiPaymentFormOfPayASF[i]->isHidden();
        slot.ifValue = TextOf(txtMultiPaymentFormOfPayIF[i]);
    }
    view.net = TextOf(txtMultiPaymentFormOfPayNet);
    view.cd = TextOf(txtMultiPaymentFormOfPayCd);
    view.vc = TextOf(txtMultiPaymentFormOfPayVc);
    view.name02 = LogicText(lblMultiPaymentName02->text());
    // The difference line is read back from the label as last shown.
    view.differenceLabel = LogicText(lblMultiPaymentDifferenceRemaining->text());
    view.applyAll = chkMultiPaymentApplyAll->isChecked();
    return view;
}

void MultiPaymentScreen::JoinChain(ScreenChain& chain)
{
    m_chain = &chain;
    cmdMultiPaymentBack = AddChainButton(chain, m_container, "cmdMultiPaymentBack", kBackCaption, false);
    cmdMultiPaymentNext = AddChainButton(chain, m_container, "cmdMultiPaymentNext", kNextCaption, true);
    connect(cmdMultiPaymentBack, &QPushButton::clicked, this, &MultiPaymentScreen::cmdMultiPaymentBack_Click);
    connect(cmdMultiPaymentNext, &QPushButton::clicked, this, &MultiPaymentScreen::cmdMultiPaymentNext_Click);
}

void MultiPaymentScreen::SetNextCaption(const std::string& caption)
{
    cmdMultiPaymentNext->setText(DisplayText(caption));
}

void MultiPaymentScreen::cmdMultiPaymentBack_Click()
{
    // Back only shows the private quote screen; nothing here is reset.
    m_chain->ShowScreen(Screen::MultiPrivateQuote);
}

void MultiPaymentScreen::cmdMultiPaymentNext_Click()
{
    // Busy covers the whole click, and ShowFree below runs whatever RunClick reports.
    m_chain->ShowBusy();
    const AgentChoices choices = m_chain->Choices();
    // The view is taken before the host call, so the call sees the screen as the agent left it.
    const MultiPaymentView view = View();
    MultiPaymentNextResult result;
    if (m_chain->RunClick([&] { result = MultiPaymentNext(m_chain->api().Work(), choices.names, state, view); })) {
        // An empty caption keeps the Next button's current text.
        if (!result.nextCaption.empty())
            SetNextCaption(result.nextCaption);
        using Outcome = MultiPaymentNextResult::Outcome;
        if (result.outcome == Outcome::NextPassenger) {
            // The next passenger loads into this same screen, which stays shown.
            LoadNextPassenger(result.next);
        } else if (result.outcome == Outcome::Confirmation) {
            MultiPaymentConfirmScreen& confirm = *m_chain->screens().multiPaymentConfirm;
            // With a published quote, the private text comes from the private quote screen's
            // current box; without one, both boxes show kNoInformation.
            if (result.publishedQuoteText)
                confirm.Show(*result.publishedQuoteText, LogicText(m_chain->screens().multiPrivateQuote->QuoteText()));
            else
                confirm.Show(kNoInformation, kNoInformation);
            m_chain->ShowScreen(Screen::MultiPaymentConfirm);
        }
    }
    // This is reached on every path; other outcomes and failed clicks leave this screen as it is.
    m_chain->ShowFree();
}

} // namespace tolvik::ui
