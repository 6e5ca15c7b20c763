/*
 * Turns the payment slots into the "*MR TOTAL AMOUNT RECEIVABLE" host entry and checks the slots
 * before anything is stored. A slot counts only when SlotIsStored holds. For each such slot,
 * BuildReceivableEntry appends " /F;", the code from SlotFormCode (the receivable code with card
 * or additional info), "$" and the amount, after the total and currency. CheckPaymentSlots gathers
 * the texts MultiPaymentTexts would write and stops at the first rule broken, returning the
 * message and icon for the caller to show.
 */
#include "confirm/MultiReceivableEntry.h"

#include "common/TextNumbers.h"
#include "confirm/ConfirmSteps.h"
#include "confirm/MultiPaymentNumbers.h"

namespace tolvik {

namespace {

constexpr const char* kReceivableHead = "*MR TOTAL AMOUNT RECEIVABLE ";

std::optional<FormOfPayment> FormOf(const PaymentSlotView& slot)
{
    return FormAtMultiListPosition(slot.formOfPay);
}

bool PaysByCard(const PaymentSlotView& slot)
{
    return FormOf(slot) == FormOfPayment::CreditCard;
}

std::string SlotField(const char* field, size_t slot)
{
    // Slots are indexed from 0 but named from 1: index 1 gives "Card Info (Form of Payment 2)".
    return std::string(field) + " (Form of Payment " + std::to_string(slot + 1) + ")";
}

// The free text a stored slot writes after its form code: the card details or
// the additional info; nullopt for cash and cheque.
std::optional<AgentText> FreeTextOf(const PaymentSlotView& slot, size_t index)
{
    const std::optional<FormOfPayment> form = FormOf(slot);
    if (form == FormOfPayment::CreditCard)
        return AgentText{SlotField("Card Info", index), slot.cardInfo};
    if (form == FormOfPayment::InvoiceAgent || form == FormOfPayment::NonRef || form == FormOfPayment::Miscellaneous)
        return AgentText{SlotField("Additional Info", index), slot.additionInfo};
    return std::nullopt;
}

// Inside the receivable entry "$" starts a form's amount: free text holding
// one would end the form's text early.
std::optional<std::string> RefuseDollar(const std::vector<AgentText>& freeTexts)
{
    for (const AgentText& text : freeTexts)
        if (text.text.find('$') != std::string::npos)
            return text.field + " may not contain \"$\": the host would read it as the start of the amount.";
    return std::nullopt;
}

} // namespace

bool SlotIsStored(const PaymentSlotView& slot)
{
    // Only the trimmed text "0" leaves a slot out: an empty amount or "0.00" still counts as
    // stored. A position that is no form is never stored.
    return FormOf(slot).has_value() && Trim(slot.amount) != "0";
}

std::string SlotFormCode(const PaymentSlotView& slot)
{
    const std::optional<FormOfPayment> form = FormOf(slot);
    if (!form)
        return {};
    const std::string code = RowOf(*form).receivable;
    switch (*form) {
    case FormOfPayment::CreditCard:
        return code + Trim(slot.cardInfo);
    case FormOfPayment::InvoiceAgent:
    case FormOfPayment::NonRef:
    case FormOfPayment::Miscellaneous:
        return code + Trim(slot.additionInfo);
    // Any other form writes its receivable code alone.
    default:
        return code;
    }
}

std::string BuildReceivableEntry(const std::string& totalToBeCollected, const std::string& currency,
                                 const MultiPaymentView& view, int places, char decimalSeparator)
{
    std::string entry = kReceivableHead;
    // Amounts are written with '.' whatever the regional separator, at `places` places; a total
    // that is not a number goes out as 0.
    entry += AmountText(PaymentNumberOrZero(totalToBeCollected, decimalSeparator), places, '.');
    entry += " " + Trim(currency);
    for (const PaymentSlotView& slot : view.paymentSlots) {
        if (!SlotIsStored(slot))
            continue;
        // Slots are appended in order 1 to 3. A card slot, for example, adds " /F;", its card
        // code, the trimmed card info, "$" and its amount.
        entry += " /F;" + SlotFormCode(slot) + "$"
                 + AmountText(PaymentNumberOrZero(Trim(slot.amount), decimalSeparator), places, '.');
    }
    return entry;
}

std::vector<AgentText> MultiPaymentTexts(const MultiPaymentView& view)
{
    std::vector<AgentText> texts;
    for (size_t i = 0; i < view.paymentSlots.size(); ++i) {
        const PaymentSlotView& slot = view.paymentSlots[i];
        if (!SlotIsStored(slot))
            continue;
        if (const std::optional<AgentText> freeText = FreeTextOf(slot, i))
            texts.push_back(*freeText);
        if (PaysByCard(slot))
            texts.push_back({SlotField("ASF", i), slot.asf});
        // IF is collected for every stored slot and ASF only for card slots, whether or not their
        // boxes show.
        texts.push_back({SlotField("IF", i), slot.ifValue});
    }
    // Net price, CD and VC are always checked, even when no slot is stored.
    texts.push_back({"Net Price", view.net});
    texts.push_back({"CD", view.cd});
    texts.push_back({"VC", view.vc});
    return texts;
}

std::optional<PaymentRefusal> CheckPaymentSlots(const MultiPaymentView& view, const std::string& currency,
                                                char decimalSeparator)
{
    // What the slots would write must not break the entries it goes into.
    if (const std::optional<std::string> refusal = RefuseAgentTexts(MultiPaymentTexts(view)))
        return PaymentRefusal{*refusal, MessageIcon::Error};
    // Only free text goes through the dollar check; ASF, IF and the net price are not scanned for
    // "$" here.
    std::vector<AgentText> freeTexts;
    for (size_t i = 0; i < view.paymentSlots.size(); ++i)
        if (SlotIsStored(view.paymentSlots[i]))
            if (const std::optional<AgentText> freeText = FreeTextOf(view.paymentSlots[i], i))
                freeTexts.push_back(*freeText);
    if (const std::optional<std::string> refusal = RefuseDollar(freeTexts))
        return PaymentRefusal{*refusal, MessageIcon::Error};
    // The difference must read exactly as DifferenceLabelText gives it for 0 in this currency, so
    // a label showing any remainder refuses.
    if (Trim(view.differenceLabel) != DifferenceLabelText(currency, 0, decimalSeparator))
        return PaymentRefusal{"Difference Remaining not zero"};
    // Checks run slot by slot, so the earliest slot's first failing rule gives the message.
    for (const PaymentSlotView& slot : view.paymentSlots) {
        // A box the agent left holding a non-number would go out as 0.
        if (SlotIsStored(slot) && !IsPaymentNumeric(slot.amount, decimalSeparator))
            return PaymentRefusal{"Please enter numerical value"};
        if (PaysByCard(slot) && Trim(slot.cardInfo).empty())
            return PaymentRefusal{"Please fill in Card Info"};
        // ASF is checked only when its box shows and holds text; an empty ASF or IF passes.
        if (slot.asfShown && !Trim(slot.asf).empty() && !IsPaymentNumeric(slot.asf, decimalSeparator))
            return PaymentRefusal{"ASF must be numeric", MessageIcon::Error};
        if (!Trim(slot.ifValue).empty() && !IsPaymentNumeric(slot.ifValue, decimalSeparator))
            return PaymentRefusal{"IF must be numeric", MessageIcon::Error};
    }
    // Apply-all with any slot set to credit card is refused, whether or not that slot is stored.
    if (view.applyAll)
        for (const PaymentSlotView& slot : view.paymentSlots)
            if (PaysByCard(slot))
                return PaymentRefusal{"Credit card payment cannot use 'Apply all' function"};
    // The net price goes to the host as the net fare; a box left holding a
    // non-number would send a made-up one.
    if (!IsPaymentNumeric(view.net, decimalSeparator))
        return PaymentRefusal{"Net Price must be numeric", MessageIcon::Error};
    return std::nullopt;
}

} // namespace tolvik
