/*
 * Looks up listed line edits under a root widget by object name and fits each one with a validator
 * that refuses any edit leaving a character FirstForbiddenCharacter reports. On a refused edit in
 * the box holding the focus, it checks the box's text again and sends any character found to the
 * workstation as a message naming the field. GuardedBoxes builds the name-to-field table, adding
 * indexed names for each net price row type and for three form-of-payment slots. GuardEntryTexts
 * skips boxes it cannot find or that already have a validator, so it can be run again after more
 * screens are built.
 */
#include "ui/EntryTextGuard.h"

#include "common/EntryText.h"
#include "confirm/NetPriceRows.h"
#include "quote/AgentEntryTexts.h"

#include <QLineEdit>
#include <QValidator>

#include <string>
#include <vector>

namespace tolvik::ui {

namespace {

using namespace field_names;

// Refuses an edit that would leave a forbidden character in the box.
class EntryTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The whole text is checked, not only the typed character, so a paste with a forbidden
    // character anywhere in it is refused as a whole.
    State validate(QString& input, int&) const override
    {
        return FirstForbiddenCharacter(input.toStdString()) ? Invalid : Acceptable;
    }
};

struct GuardedBox {
    QString objectName;
    std::string field;
};

// For ("txtSinglePaymentNetPrice", 2) this gives "txtSinglePaymentNetPrice(2)", the same form the
// fixed entries use, such as "txtQuoteTicketMod(0)".
QString Indexed(const char* name, size_t index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
}

std::vector<GuardedBox> GuardedBoxes()
{
    std::vector<GuardedBox> boxes{
        {QStringLiteral("txtOperatorID02"), kReceivedFrom},
        {QStringLiteral("txtNamesPsgrCodeScnn"), kScnn},
        {QStringLiteral("txtFlightsTicketingFareBass"), kTicketingFareBasis},
        {QStringLiteral("txtQuotePseudo"), kPseudo},
        {QStringLiteral("txtQuoteAccount"), kAccount},
        {QStringLiteral("txtQuoteNettAi"), kNettAi},
        {QStringLiteral("txtQuoteNettVc"), kNettVc},
        {QStringLiteral("txtQuoteNettTc"), kNettTc},
        {QStringLiteral("txtSinglePaymentCardNo"), "Card Info"},
        {QStringLiteral("txtSinglePaymentAdditionInfo"), "Additional Info"},
        {QStringLiteral("txtMultiPaymentFormOfPayNet"), "Net Price"},
        {QStringLiteral("txtMultiPaymentFormOfPayCd"), "CD"},
        {QStringLiteral("txtMultiPaymentFormOfPayVc"), "VC"},
        {QStringLiteral("txtQuoteTicketMod(0)"), kCommissionRate},
        {QStringLiteral("txtQuoteTicketMod(1)"), kPlatingCarrier},
        {QStringLiteral("txtQuoteTicketMod(4)"), kCd},
        {QStringLiteral("txtQuoteTicketMod(5)"), kVc},
        {QStringLiteral("txtQuoteTicketMod(6)"), kEndorsement},
        {QStringLiteral("txtQuoteTicketMod(7)"), kEndorsementLine2},
    };
    // Adds three boxes per net price row type, and the type's text goes into the field name, as in
    // "Net Fare (T)" for type T.
    for (size_t i = 0; i < kNetPriceRowTypes.size(); ++i) {
        const std::string type = std::string(" (") + kNetPriceRowTypes[i] + ")";
        boxes.push_back({Indexed("txtSinglePaymentNetPrice", i), "Net Fare" + type});
        boxes.push_back({Indexed("txtSinglePaymentNetPriceASF", i), "ASF" + type});
        boxes.push_back({Indexed("txtSinglePaymentNetPriceIF", i), "IF" + type});
    }
    // Adds three form-of-payment slots: the object name index runs from 0 to 2, while the field
    // name counts from 1 to 3.
    for (size_t i = 0; i < 3; ++i) {
        const std::string slot = " (Form of Payment " + std::to_string(i + 1) + ")";
        boxes.push_back({Indexed("txtMultiPaymentFormOfPayCardInfo", i), "Card Info" + slot});
        boxes.push_back({Indexed("txtMultiPaymentFormOfPayAdditionInfo", i), "Additional Info" + slot});
        boxes.push_back({Indexed("txtMultiPaymentFormOfPayASF", i), "ASF" + slot});
        boxes.push_back({Indexed("txtMultiPaymentFormOfPayIF", i), "IF" + slot});
    }
    return boxes;
}

void Guard(QLineEdit* box, const std::string& field, const Workstation& workstation)
{
    box->setValidator(new EntryTextValidator(box));
    // Told only for the agent's own edit, made in the box that holds the
    // window's focus; a text set by the program is left to the step that would send it.
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, field, &workstation] {
        if (box->window()->focusWidget() != box)
            return;
        if (const std::optional<char> c = FirstForbiddenCharacter(box->text().toStdString()))
            workstation.Message(ForbiddenCharacterMessage(field, *c), kApplicationTitle, MessageIcon::Error);
    });
}

} // namespace

void GuardEntryTexts(QWidget* root, const Workstation& workstation)
{
    // GuardedBoxes builds the table afresh on each call.
    for (const GuardedBox& guarded : GuardedBoxes()) {
        auto* box = root->findChild<QLineEdit*>(guarded.objectName);
        // A box that already has a validator is left alone, so a second run neither replaces the
        // validator nor connects a second message handler, and a name missing from the tree is
        // passed over.
        if (box && !box->validator())
            Guard(box, guarded.field, workstation);
    }
}

} // namespace tolvik::ui
