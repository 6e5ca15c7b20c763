/*
 * Builds the Quote & Confirm tab's controls inside a container, keeps their enabling rules, copies
 * a QuoteTabFill into them and reads them back as a QuoteTabView. The constructor builds every
 * control before it connects the check-box handlers, so each handler finds its widgets in place.
 * Apply blocks those handlers while it writes, so the enabled states it sets from the fill stand.
 * JoinChain must run before Start to Quote is clicked: the click handler uses the stored chain to
 * take the agent's choices, run StartToQuote and hand the result to the single or multi private
 * quote screen.
 */
#include "ui/QuoteTabPage.h"

#include "quote/FareQuoteRun.h"
#include "ui/DisplayText.h"
#include "ui/PrivateQuoteScreen.h"
#include "ui/ScreenChain.h"
#include "ui/TabControls.h"
#include "ui/TabFocusWatch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace tolvik::ui {

namespace {

// A check box that the settings may leave greyed; the agent's click only
// ever ticks or clears it (a greyed box is cleared).
class QuoteCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click on an unticked box ticks it, and a click on a ticked or greyed box clears it. The
    // agent therefore never reaches the greyed state; in this file only the fill sets it, through
    // SetCheckValue with 2.
    void nextCheckState() override { setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked); }
};

// Maps a stored check value to a Qt state. For 0, 1 and 2 this is the inverse of CheckValue, so a
// value read by View and applied again gives the same state.
std::optional<Qt::CheckState> CheckStateOf(int32_t value)
{
    switch (value) {
    case 0:
        return Qt::Unchecked;
    case 1:
        return Qt::Checked;
    case 2:
        return Qt::PartiallyChecked;
    default:
        return std::nullopt;
    }
}

// 0 unticked, 1 ticked, 2 greyed; any other value is no check state and leaves the box.
void SetCheckValue(QCheckBox* box, int32_t value)
{
    if (auto state = CheckStateOf(value))
        box->setCheckState(*state);
}

// Any state other than ticked or greyed reads as 0, because Unchecked is the only Qt state left.
int16_t CheckValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Greyed counts as not ticked, so the handlers below disable the dependent controls of a greyed
// box.
bool IsTicked(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

// An auto-exclusive radio button ignores an uncheck while it is the checked one. Switching
// exclusivity off for the call lets the option clear, and switching it back on restores the
// grouping, leaving no option checked.
void ClearOptions(std::initializer_list<QRadioButton*> options)
{
    for (QRadioButton* option : options) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// Only a choice to make is set: an auto-exclusive option cannot be cleared by itself.
void CheckOption(QRadioButton* option, bool checked)
{
    if (checked)
        option->setChecked(true);
}

// Sets the main currency box's state and enabled flag, then both side boxes, which share one
// enabled flag. The caller blocks the main box's signals so its handler does not replace
// sidesEnabled.
void ApplyCurrency(const CurrencyFill& fill, QCheckBox* box, QCheckBox* privateSide, QCheckBox* publishedSide)
{
    SetCheckValue(box, fill.box.state);
    box->setEnabled(fill.box.enabled);
    SetCheckValue(privateSide, fill.privateSide);
    SetCheckValue(publishedSide, fill.publishedSide);
    privateSide->setEnabled(fill.sidesEnabled);
    publishedSide->setEnabled(fill.sidesEnabled);
}

QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    // The box is created as a QuoteCheckBox, so its clicks follow the tick-or-clear rule above.
    return Placed<QCheckBox>(new QuoteCheckBox(caption, parent), name, place);
}

QRadioButton* AddOption(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    return Placed(new QRadioButton(caption, parent), name, place);
}

QLineEdit* AddTextBox(QWidget* parent, const QString& name, const QRect& place)
{
    return Placed(new QLineEdit(parent), name, place);
}

// The same font a little narrower, for captions that would not fit their place otherwise.
QFont Condensed(QFont font)
{
    // The font arrives by value, so the widget it came from keeps its font until the caller sets
    // the result.
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// Styles that draw a frame's caption at its left edge would put the caption of a
// "Nett Remittance" sub-frame under the option button sitting on that corner; the
// caption starts beside the button instead.
class CaptionBesideOptionStyle : public QProxyStyle {
public:
    // captionLeft is measured from the frame's own left edge, the origin subControlRect uses for
    // the frame's parts.
    explicit CaptionBesideOptionStyle(int captionLeft) : m_captionLeft(captionLeft) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        // Only a group box caption that would start left of the limit moves, and it keeps its
        // width. Every other part and control comes back from the base style unchanged.
        if (control == CC_GroupBox && part == SC_GroupBoxLabel && rect.left() < m_captionLeft)
            rect.moveLeft(m_captionLeft);
        return rect;
    }

private:
    int m_captionLeft;
};

// Finds where the option's text would start: its x, plus the indicator width, plus the label
// spacing, all in the coordinates of the parent that the option and frame share. Subtracting the
// frame's x turns this into frame coordinates. Example, with a 13 px indicator and 6 px spacing:
// optQuoteNett01 at x 128 ends at 147, frmQuoteNett01 sits at x 136, so its caption starts at 11.
void PutCaptionBesideOption(QGroupBox* frame, const QRadioButton* option, QObject* owner)
{
    const QStyle* style = option->style();
    const int optionRight = option->x() + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option)
                            + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
    auto* captionStyle = new CaptionBesideOptionStyle(optionRight - frame->x());
    // QWidget::setStyle does not take ownership, so the style is parented to owner and lives as
    // long as owner does.
    captionStyle->setParent(owner);
    frame->setStyle(captionStyle);
}

} // namespace

QuoteTabPage::QuoteTabPage(QWidget* container, const AgencyAPI& api, QObject* parent) : QObject(parent), m_api(api)
{
    // The controls must exist before the connects below, which take their pointers.
    BuildControls(container);

    // stateChanged fires for changes made by code as well as by clicks. That is why Apply holds
    // QSignalBlockers, and why one currency handler's setCheckState runs the other handler.
    connect(chkQuoteFareQuoteInUsd, &QCheckBox::stateChanged, this, &QuoteTabPage::chkQuoteFareQuoteInUsd_Click);
    connect(chkQuoteFareAlternativeCurrency, &QCheckBox::stateChanged, this,
            &QuoteTabPage::chkQuoteFareAlternativeCurrency_Click);
    // Each of the seven ticket-modifier boxes reports its own index; i is captured by value, so
    // each lambda keeps its own number.
    for (int i = 0; i < 7; ++i)
        connect(chkQuoteTicketMod[i], &QCheckBox::stateChanged, this, [this, i] { chkQuoteTicketMod_Click(i); });
    connect(chkQuoteTicketModETPT, &QCheckBox::stateChanged, this, &QuoteTabPage::chkQuoteTicketModETPT_Click);

    // Pseudo, account and all eight ticket-modifier text boxes get the upper-casing watch; the
    // three nett text boxes do not.
    UpperCaseOnLeaving(txtQuotePseudo);
    UpperCaseOnLeaving(txtQuoteAccount);
    for (QLineEdit* box : txtQuoteTicketMod)
        UpperCaseOnLeaving(box);
}

void QuoteTabPage::BuildControls(QWidget* container)
{
    BuildPrivateFaresInfo(container);
    BuildNett(container);
    BuildContract(container);
    BuildFareQuoteCurrency(container);
    BuildTicketMod(container);

    cmdQuoteStartToQuote = new QPushButton(QStringLiteral("Press Here <<Start to Quote>>"), container);
    cmdQuoteStartToQuote->setObjectName(QStringLiteral("cmdQuoteStartToQuote"));
    // Start to Quote shares the chain buttons' bottom row (y 472, height 33). It ends at x 328 +
    // 193 = 521, like a forward chain button.
    cmdQuoteStartToQuote->setGeometry(328, 472, 193, 33);
    // The caption is narrowed and bolded so it fits the 193 px width.
    QFont bold = Condensed(cmdQuoteStartToQuote->font());
    bold.setBold(true);
    cmdQuoteStartToQuote->setFont(bold);
}

void QuoteTabPage::BuildPrivateFaresInfo(QWidget* container)
{
    QGroupBox* frmQuotePrivateFaresInfo = AddFrame(container, QStringLiteral("frmQuotePrivateFaresInfo"),
                                                   QStringLiteral("Private Fares Information"), QRect(8, 16, 217, 89));
    AddLabel(frmQuotePrivateFaresInfo, QStringLiteral("lblQuotePseudo"), QStringLiteral("Pseudo  :  "),
             QRect(24, 24, 64, 17));
    txtQuotePseudo = AddTextBox(frmQuotePrivateFaresInfo, QStringLiteral("txtQuotePseudo"), QRect(88, 24, 97, 19));
    AddLabel(frmQuotePrivateFaresInfo, QStringLiteral("lblQuoteAccount"), QStringLiteral("Account :"),
             QRect(24, 56, 64, 17));
    txtQuoteAccount = AddTextBox(frmQuotePrivateFaresInfo, QStringLiteral("txtQuoteAccount"), QRect(88, 56, 97, 19));
}

void QuoteTabPage::BuildNett(QWidget* container)
{
    QGroupBox* frmQuoteNett = AddFrame(container, QStringLiteral("frmQuoteNett"), QStringLiteral("Nett Remittance"),
                                       QRect(248, 16, 273, 137));
    optQuoteNett03 = AddOption(frmQuoteNett, QStringLiteral("optQuoteNett03"), QStringLiteral("N/A"),
                               QRect(24, 24, 57, 17));
    // N/A is checked at build time, and CheckOption never clears an option. A fill that marks no
    // nett option therefore leaves N/A chosen.
    optQuoteNett03->setChecked(true);

    auto* frmQuoteNett01 = AddFrame(frmQuoteNett, QStringLiteral("frmQuoteNett01"), QStringLiteral("AI / AI + VC"),
                                    QRect(136, 24, 129, 67));
    AddLabel(frmQuoteNett01, QStringLiteral("lblQuoteNettAi"), QStringLiteral("AI :"), QRect(8, 16, 31, 17));
    txtQuoteNettAi = AddTextBox(frmQuoteNett01, QStringLiteral("txtQuoteNettAi"), QRect(40, 16, 65, 19));
    AddLabel(frmQuoteNett01, QStringLiteral("lblQuoteNettVc"), QStringLiteral("VC :"), QRect(8, 40, 31, 17));
    txtQuoteNettVc = AddTextBox(frmQuoteNett01, QStringLiteral("txtQuoteNettVc"), QRect(40, 40, 65, 19));
    // This option, 17 px wide at x 128, overlaps the left edge of frmQuoteNett01 at x 136. Its
    // parent is frmQuoteNett, not the sub-frame, so all three nett options form one exclusive
    // group.
    optQuoteNett01 = AddOption(frmQuoteNett, QStringLiteral("optQuoteNett01"), QString(), QRect(128, 24, 17, 17));

    auto* frmQuoteNett02 = AddFrame(frmQuoteNett, QStringLiteral("frmQuoteNett02"), QStringLiteral("TC"),
                                    QRect(32, 48, 97, 41));
    txtQuoteNettTc = AddTextBox(frmQuoteNett02, QStringLiteral("txtQuoteNettTc"), QRect(16, 16, 73, 19));
    // optQuoteNett02 at x 24 overlaps frmQuoteNett02 at x 32 in the same way, and it shares the
    // same group.
    optQuoteNett02 = AddOption(frmQuoteNett, QStringLiteral("optQuoteNett02"), QString(), QRect(24, 48, 17, 17));

    // The option buttons sit on the corner of their captioned frames and must stay clickable.
    optQuoteNett01->raise();
    optQuoteNett02->raise();
    PutCaptionBesideOption(frmQuoteNett01, optQuoteNett01, this);
    PutCaptionBesideOption(frmQuoteNett02, optQuoteNett02, this);

    auto* remark = AddLabel(frmQuoteNett, QStringLiteral("lblQuoteRemark01"),
                            QStringLiteral("Remark: Please select either method of Nett Remittance"),
                            QRect(24, 96, 241, 33));
    // Word wrap lets the remark use two lines of its 33 px height.
    remark->setWordWrap(true);
}

void QuoteTabPage::BuildContract(QWidget* container)
{
    QGroupBox* frmQuoteContract = AddFrame(container, QStringLiteral("frmQuoteContract"),
                                           QStringLiteral("Contract Type"), QRect(248, 160, 273, 81));
    optQuoteContract01 = AddOption(frmQuoteContract, QStringLiteral("optQuoteContract01"), QStringLiteral("Net (:C)"),
                                   QRect(16, 24, 63, 17));
    optQuoteContract02 = AddOption(frmQuoteContract, QStringLiteral("optQuoteContract02"),
                                   QStringLiteral("Selling (:P)"), QRect(80, 24, 79, 17));
    // "&&" shows one literal ampersand; a single "&" would make the next letter a keyboard
    // shortcut.
    optQuoteContract03 = AddOption(frmQuoteContract, QStringLiteral("optQuoteContract03"),
                                   QStringLiteral("Net && Selling (:P)"), QRect(160, 24, 109, 17));
    // Selling is the initial contract type, and it stays chosen when a fill marks none.
    optQuoteContract02->setChecked(true);
    for (QRadioButton* option : {optQuoteContract01, optQuoteContract02, optQuoteContract03})
        option->setFont(Condensed(option->font()));
    auto* remark = AddLabel(frmQuoteContract, QStringLiteral("lblQuoteRemark02"),
                            QStringLiteral("Remark: Please select either type of Contract"), QRect(24, 48, 241, 25));
    remark->setWordWrap(true);
}

void QuoteTabPage::BuildFareQuoteCurrency(QWidget* container)
{
    QGroupBox* frame = AddFrame(container, QStringLiteral("frmQuoteFareQuoteCurrency"),
                                QStringLiteral("Fare Quote Currency"), QRect(8, 112, 217, 129));
    chkQuoteFareQuoteInUsd = AddCheckBox(frame, QStringLiteral("chkQuoteFareQuoteInUsd"),
                                         QStringLiteral("Fare Quote in USD (*USD)"), QRect(16, 24, 193, 17));
    chkQuoteFareQuoteInUsdPrivate = AddCheckBox(frame, QStringLiteral("chkQuoteFareQuoteInUsdPrivate"),
                                                QStringLiteral("Private"), QRect(48, 40, 65, 17));
    chkQuoteFareQuoteInUsdPublished = AddCheckBox(frame, QStringLiteral("chkQuoteFareQuoteInUsdPublished"),
                                                  QStringLiteral("Published"), QRect(120, 40, 89, 17));
    chkQuoteFareAlternativeCurrency = AddCheckBox(frame, QStringLiteral("chkQuoteFareAlternativeCurrency"),
                                                  QStringLiteral("Alternative Currency (:USD)"),
                                                  QRect(16, 72, 193, 17));
    chkQuoteFareAlternativeCurrencyPrivate = AddCheckBox(frame,
                                                         QStringLiteral("chkQuoteFareAlternativeCurrencyPrivate"),
                                                         QStringLiteral("Private"), QRect(48, 88, 65, 17));
    chkQuoteFareAlternativeCurrencyPublished = AddCheckBox(frame,
                                                           QStringLiteral("chkQuoteFareAlternativeCurrencyPublished"),
                                                           QStringLiteral("Published"), QRect(120, 88, 89, 17));
    // The Private and Published boxes start disabled. The currency handlers enable each pair only
    // while its main box is ticked.
    for (QCheckBox* box : {chkQuoteFareQuoteInUsdPrivate, chkQuoteFareQuoteInUsdPublished,
                           chkQuoteFareAlternativeCurrencyPrivate, chkQuoteFareAlternativeCurrencyPublished})
        box->setEnabled(false);
}

void QuoteTabPage::BuildTicketMod(QWidget* container)
{
    QGroupBox* frame = AddFrame(container, QStringLiteral("frmQuoteTicketMod"), QStringLiteral("Ticket Modifier"),
                                QRect(8, 256, 513, 201));

    struct Row {
        const char* caption;
        QPoint box;
        QRect text;
    };
    // Each row gives a modifier's caption, its check-box corner and its text-box rectangle. The
    // row index is the index into chkQuoteTicketMod and txtQuoteTicketMod, and Apply and View
    // follow the same order.
    const Row rows[7] = {
        {"Commission rate", {16, 24}, {144, 24, 105, 19}},
        {"Plating carrier", {16, 48}, {144, 48, 105, 19}},
        {"Invoice fare modifier", {16, 72}, {144, 72, 105, 19}},
        {"NR", {16, 96}, {144, 96, 105, 19}},
        {"CD", {280, 24}, {336, 24, 105, 19}},
        {"VC", {280, 48}, {336, 48, 105, 19}},
        {"Endorsement", {16, 120}, {144, 120, 297, 19}},
    };
    // The labels are kept only during the build, so that the one at index 2 can be hidden below.
    std::array<QLabel*, 7> lblQuoteTicketMod{};
    for (int i = 0; i < 7; ++i) {
        const Row& row = rows[i];
        chkQuoteTicketMod[i] = AddCheckBox(frame, QStringLiteral("chkQuoteTicketMod(%1)").arg(i), QString(),
                                           QRect(row.box, QSize(17, 17)));
        // The label runs from 24 px right of the check box to 4 px short of the text box. For row
        // 0 it starts at 16 + 24 = 40 with width 144 − 40 − 4 = 100; for CD it starts at 304 with
        // width 336 − 304 − 4 = 28.
        const int labelLeft = row.box.x() + 24;
        lblQuoteTicketMod[i] = AddLabel(frame, QStringLiteral("lblQuoteTicketMod(%1)").arg(i),
                                        QString::fromLatin1(row.caption),
                                        QRect(labelLeft, row.box.y(), row.text.x() - labelLeft - 4, 17));
        txtQuoteTicketMod[i] = AddTextBox(frame, QStringLiteral("txtQuoteTicketMod(%1)").arg(i), row.text);
    }
    // Index 7 is the second endorsement line, under index 6. It has no check box;
    // chkQuoteTicketMod[6] enables both lines.
    txtQuoteTicketMod[7] = AddTextBox(frame, QStringLiteral("txtQuoteTicketMod(7)"), QRect(144, 144, 297, 19));
    // Every text box starts disabled until its check box's handler, or the fill, enables it.
    for (QLineEdit* box : txtQuoteTicketMod)
        box->setEnabled(false);
    // Plating carrier takes at most 2 characters, and each endorsement line takes at most 29.
    txtQuoteTicketMod[1]->setMaxLength(2);
    txtQuoteTicketMod[6]->setMaxLength(29);
    txtQuoteTicketMod[7]->setMaxLength(29);
    // Row 2 is hidden entirely. For NR only the text box is hidden; its check box and caption stay
    // visible.
    chkQuoteTicketMod[2]->setVisible(false);
    lblQuoteTicketMod[2]->setVisible(false);
    txtQuoteTicketMod[2]->setVisible(false);
    txtQuoteTicketMod[3]->setVisible(false);

    // The ETPT check box sits left of the Electronic Ticket frame, outside it. Both of the frame's
    // options start disabled.
    chkQuoteTicketModETPT = AddCheckBox(frame, QStringLiteral("chkQuoteTicketModETPT"), QString(),
                                        QRect(280, 80, 17, 17));
    QGroupBox* frmQuoteTicketModETPT = AddFrame(frame, QStringLiteral("frmQuoteTicketModETPT"),
                                                QStringLiteral("Electronic Ticket"), QRect(304, 72, 137, 41));
    optQuoteTicketModETPT[0] = AddOption(frmQuoteTicketModETPT, QStringLiteral("optQuoteTicketModETPT(0)"),
                                         QStringLiteral("ET"), QRect(24, 16, 49, 17));
    optQuoteTicketModETPT[1] = AddOption(frmQuoteTicketModETPT, QStringLiteral("optQuoteTicketModETPT(1)"),
                                         QStringLiteral("PT"), QRect(80, 16, 49, 17));
    optQuoteTicketModETPT[0]->setEnabled(false);
    optQuoteTicketModETPT[1]->setEnabled(false);

    chkQuoteTicketModForceClearEndorsement = AddCheckBox(frame,
                                                         QStringLiteral("chkQuoteTicketModForceClearEndorsement"),
                                                         QString(), QRect(16, 168, 17, 17));
    AddLabel(frame, QStringLiteral("lblQuoteTicketModForceClearEndorsement"),
             QStringLiteral("Clear Airline endorsement"), QRect(40, 168, 201, 17));
}

void QuoteTabPage::UpperCaseOnLeaving(QLineEdit* box)
{
    new TabFocusWatch(box, nullptr, [box] { UpperCaseText(box); });
}

void QuoteTabPage::Apply(const QuoteTabFill& fill)
{
    // Text arrives as std::string and goes through DisplayText; View converts it back with
    // LogicText.
    txtQuotePseudo->setText(DisplayText(fill.pseudo));
    txtQuotePseudo->setEnabled(fill.pseudoEnabled);
    txtQuoteAccount->setText(DisplayText(fill.account));
    txtQuoteAccount->setEnabled(fill.accountEnabled);

    // Checking one option unchecks its auto-exclusive siblings in the same parent, so when a fill
    // marks two options the later call wins. For example, with nett01 and nett03 both true,
    // optQuoteNett03 ends up checked.
    CheckOption(optQuoteNett01, fill.nett01);
    CheckOption(optQuoteNett02, fill.nett02);
    CheckOption(optQuoteNett03, fill.nett03);
    // Only the two sub-frame options follow nettChoiceEnabled; N/A keeps its enabled state.
    optQuoteNett01->setEnabled(fill.nettChoiceEnabled);
    optQuoteNett02->setEnabled(fill.nettChoiceEnabled);
    CheckOption(optQuoteContract01, fill.contract01);
    CheckOption(optQuoteContract02, fill.contract02);
    CheckOption(optQuoteContract03, fill.contract03);
    for (QRadioButton* option : {optQuoteContract01, optQuoteContract02, optQuoteContract03})
        option->setEnabled(fill.contractEnabled);

    // The fill is what the boxes' handlers would leave: they do not run again.
    const QSignalBlocker quietUsd(chkQuoteFareQuoteInUsd);
    const QSignalBlocker quietAlternative(chkQuoteFareAlternativeCurrency);
    // For example, a fill with both currency boxes ticked keeps both. Without the blockers,
    // setting the alternative box would run its handler and untick the USD box, and each handler
    // would replace the fill's sidesEnabled with its own tick state.
    ApplyCurrency(fill.quoteInUsd, chkQuoteFareQuoteInUsd, chkQuoteFareQuoteInUsdPrivate,
                  chkQuoteFareQuoteInUsdPublished);
    ApplyCurrency(fill.alternativeCurrency, chkQuoteFareAlternativeCurrency, chkQuoteFareAlternativeCurrencyPrivate,
                  chkQuoteFareAlternativeCurrencyPublished);

    const TicketModifiersFill& modifiers = fill.ticketModifiers;
    // These six modifiers share one shape (check value, text, text enabled) and map to indexes 0
    // to 5, in the order of the Row table.
    const TicketModifierFill* const boxed[] = {
        &modifiers.commission, &modifiers.platingCarrier, &modifiers.invoiceFareModifier, &modifiers.nr, &modifiers.cd,
        &modifiers.vc};
    for (size_t i = 0; i < std::size(boxed); ++i) {
        // Blocked so the handler does not enable the text box from the tick; textEnabled comes
        // from the fill instead.
        const QSignalBlocker quiet(chkQuoteTicketMod[i]);
        SetCheckValue(chkQuoteTicketMod[i], boxed[i]->checked);
        txtQuoteTicketMod[i]->setText(DisplayText(boxed[i]->text));
        txtQuoteTicketMod[i]->setEnabled(boxed[i]->textEnabled);
    }
    {
        // The endorsement box is blocked too, so its two lines take linesEnabled below rather than
        // following the tick.
        const QSignalBlocker quiet(chkQuoteTicketMod[6]);
        SetCheckValue(chkQuoteTicketMod[6], modifiers.endorsement.checked);
    }
    txtQuoteTicketMod[6]->setText(DisplayText(modifiers.endorsement.line1));
    txtQuoteTicketMod[7]->setText(DisplayText(modifiers.endorsement.line2));
    txtQuoteTicketMod[6]->setEnabled(modifiers.endorsement.linesEnabled);
    txtQuoteTicketMod[7]->setEnabled(modifiers.endorsement.linesEnabled);

    {
        // Blocked because its handler would check ET whenever the box is ticked and would enable
        // the options from the tick.
        const QSignalBlocker quiet(chkQuoteTicketModETPT);
        SetCheckValue(chkQuoteTicketModETPT, fill.ticketModEtpt);
    }
    // ET wins when the fill marks both. When it marks neither, both options are cleared, which
    // CheckOption alone cannot do.
    if (fill.et || fill.pt)
        optQuoteTicketModETPT[fill.et ? 0 : 1]->setChecked(true);
    else
        ClearOptions({optQuoteTicketModETPT[0], optQuoteTicketModETPT[1]});
    optQuoteTicketModETPT[0]->setEnabled(fill.etptChoiceEnabled);
    optQuoteTicketModETPT[1]->setEnabled(fill.etptChoiceEnabled);

    // Not blocked, because the constructor connects no handler to this box.
    SetCheckValue(chkQuoteTicketModForceClearEndorsement, fill.forceClearEndorsement.state);
    chkQuoteTicketModForceClearEndorsement->setEnabled(fill.forceClearEndorsement.enabled);
}

QuoteTabView QuoteTabPage::View() const
{
    QuoteTabView view;
    // Text goes back through LogicText, check boxes through CheckValue (0, 1 or 2), and options as
    // plain bools.
    view.pseudo = LogicText(txtQuotePseudo->text());
    view.account = LogicText(txtQuoteAccount->text());
    view.nett01 = optQuoteNett01->isChecked();
    view.nett02 = optQuoteNett02->isChecked();
    view.nett03 = optQuoteNett03->isChecked();
    view.nettAi = LogicText(txtQuoteNettAi->text());
    view.nettVc = LogicText(txtQuoteNettVc->text());
    view.nettTc = LogicText(txtQuoteNettTc->text());
    view.contract01 = optQuoteContract01->isChecked();
    view.contract02 = optQuoteContract02->isChecked();
    view.contract03 = optQuoteContract03->isChecked();
    view.quoteInUsd = CheckValue(chkQuoteFareQuoteInUsd);
    view.quoteInUsdPrivate = CheckValue(chkQuoteFareQuoteInUsdPrivate);
    view.quoteInUsdPublished = CheckValue(chkQuoteFareQuoteInUsdPublished);
    view.alternativeCurrency = CheckValue(chkQuoteFareAlternativeCurrency);
    view.alternativeCurrencyPrivate = CheckValue(chkQuoteFareAlternativeCurrencyPrivate);
    view.alternativeCurrencyPublished = CheckValue(chkQuoteFareAlternativeCurrencyPublished);
    TicketModifiersView& modifiers = view.ticketModifiers;
    TicketModifierView* const boxed[] = {
        &modifiers.commission, &modifiers.platingCarrier, &modifiers.invoiceFareModifier, &modifiers.nr, &modifiers.cd,
        &modifiers.vc};
    for (size_t i = 0; i < std::size(boxed); ++i) {
        // Indexes 0 to 5 match the six modifier fields in the same order as Apply; the endorsement
        // box and its two lines follow separately.
        boxed[i]->checked = CheckValue(chkQuoteTicketMod[i]);
        boxed[i]->text = LogicText(txtQuoteTicketMod[i]->text());
    }
    modifiers.endorsement.checked = CheckValue(chkQuoteTicketMod[6]);
    modifiers.endorsement.line1 = LogicText(txtQuoteTicketMod[6]->text());
    modifiers.endorsement.line2 = LogicText(txtQuoteTicketMod[7]->text());
    view.ticketModEtpt = CheckValue(chkQuoteTicketModETPT);
    view.et = optQuoteTicketModETPT[0]->isChecked();
    view.pt = optQuoteTicketModETPT[1]->isChecked();
    view.forceClearEndorsement = CheckValue(chkQuoteTicketModForceClearEndorsement);
    return view;
}

QPushButton* QuoteTabPage::StartToQuoteButton() const
{
    return cmdQuoteStartToQuote;
}

void QuoteTabPage::chkQuoteFareQuoteInUsd_Click()
{
    // Trace: ticking USD unticks the alternative box. That change emits stateChanged, and the
    // alternative handler, seeing its box unticked, disables the alternative Private / Published
    // pair. After any click at most one currency box is ticked, and only its pair is enabled.
    bool ticked = IsTicked(chkQuoteFareQuoteInUsd);
    if (ticked)
        chkQuoteFareAlternativeCurrency->setCheckState(Qt::Unchecked);
    // A cleared or greyed box disables its pair but leaves the pair's own check states as they
    // were.
    chkQuoteFareQuoteInUsdPrivate->setEnabled(ticked);
    chkQuoteFareQuoteInUsdPublished->setEnabled(ticked);
}

void QuoteTabPage::chkQuoteFareAlternativeCurrency_Click()
{
    bool ticked = IsTicked(chkQuoteFareAlternativeCurrency);
    if (ticked)
        chkQuoteFareQuoteInUsd->setCheckState(Qt::Unchecked);
    chkQuoteFareAlternativeCurrencyPrivate->setEnabled(ticked);
    chkQuoteFareAlternativeCurrencyPublished->setEnabled(ticked);
}

void QuoteTabPage::chkQuoteTicketMod_Click(int index)
{
    // index comes from the constructor's lambdas and runs from 0 to 6.
    bool ticked = IsTicked(chkQuoteTicketMod[static_cast<size_t>(index)]);
    txtQuoteTicketMod[static_cast<size_t>(index)]->setEnabled(ticked);
    // The endorsement box also enables or disables its second line.
    if (index == 6)
        txtQuoteTicketMod[7]->setEnabled(ticked);
}

void QuoteTabPage::chkQuoteTicketModETPT_Click()
{
    // Ticking enables both options and selects ET. Clearing disables both and unchecks them, so no
    // ET/PT choice remains while the box is clear.
    bool ticked = IsTicked(chkQuoteTicketModETPT);
    optQuoteTicketModETPT[0]->setEnabled(ticked);
    optQuoteTicketModETPT[1]->setEnabled(ticked);
    if (ticked)
        optQuoteTicketModETPT[0]->setChecked(true);
    else
        ClearOptions({optQuoteTicketModETPT[0], optQuoteTicketModETPT[1]});
}

void QuoteTabPage::JoinChain(ScreenChain& chain)
{
    // The click handler calls through m_chain, so this must run before the button can be clicked.
    m_chain = &chain;
    chain.GuardChainButton(cmdQuoteStartToQuote);
    connect(cmdQuoteStartToQuote, &QPushButton::clicked, this, &QuoteTabPage::cmdQuoteStartToQuote_Click);
}

void QuoteTabPage::cmdQuoteStartToQuote_Click()
{
    // Busy is shown before the choices are read and the step runs. ShowFree at the end runs on
    // every path, because RunClick reports a failure instead of throwing.
    m_chain->ShowBusy();
    // The choices are taken once, before the step, so StartToQuote works on them as they stood at
    // the click.
    const AgentChoices choices = m_chain->Choices();
    StartToQuoteResult result;
    // A failed step, or a result whose screen is None, leaves the current screen showing.
    if (m_chain->RunClick([&] { result = StartToQuote(m_chain->api().Work(), choices); })
        && result.screen != StartToQuoteResult::Screen::None) {
        // Any screen value other than MultiPrivateQuote goes to the single private quote screen.
        // In both branches Show runs before ShowScreen, so the screen is filled before it becomes
        // visible.
        if (result.screen == StartToQuoteResult::Screen::MultiPrivateQuote) {
            m_chain->screens().multiPrivateQuote->Show(result);
            m_chain->ShowScreen(Screen::MultiPrivateQuote);
        } else {
            m_chain->screens().singlePrivateQuote->Show(result);
            m_chain->ShowScreen(Screen::SinglePrivateQuote);
        }
    }
    m_chain->ShowFree();
}

} // namespace tolvik::ui
