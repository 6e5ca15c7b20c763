#include "confirm/MultiReceivableEntry.h"

#include "common/TextNumbers.h"
#include "confirm/ConfirmSteps.h"
#include "confirm/MultiPaymentNumbers.h"

namespace tolvik {

namespace {

constexpr const char* kReceivableHead = "*MR TOTAL AMOUNT RECEIVABLE ";

bool HasFormChosen(const PaymentSlotView& slot)
{
    return slot.formOfPay > kFormNotApplicable && slot.formOfPay < kMultiFormOfPayCount;
}

// "+" would chain a second entry on the host, "$" ends a form's text early and
// a control character cuts the entry short: free text carrying any of them
// would change what the host is told.
bool BreaksTheEntry(const std::string& text)
{
    return text.find_first_of("+$") != std::string::npos || HasControlCharacter(text);
}

const std::string& FreeTextOf(const PaymentSlotView& slot)
{
    return slot.formOfPay == kFormCreditCard ? slot.cardInfo : slot.additionInfo;
}

} // namespace

bool SlotIsStored(const PaymentSlotView& slot)
{
    return HasFormChosen(slot) && Trim(slot.amount) != "0";
}

std::string SlotFormCode(const PaymentSlotView& slot)
{
    switch (slot.formOfPay) {
    case kFormCash:
        return "S";
    case kFormCheque:
        return "CK";
    case kFormInvoiceAgent:
        return "INVAGT" + Trim(slot.additionInfo);
    case kFormNonRef:
        return "NONREF" + Trim(slot.additionInfo);
    case kFormCreditCard:
        return "F" + Trim(slot.cardInfo);
    case kFormMiscellaneous:
        return "MS" + Trim(slot.additionInfo);
    default:
        return {};
    }
}

std::string BuildReceivableEntry(const std::string& totalToBeCollected, const std::string& currency,
                                 const MultiPaymentView& view, int places, char decimalSeparator)
{
    std::string entry = kReceivableHead;
    entry += AmountText(PaymentNumberOrZero(totalToBeCollected, decimalSeparator), places, '.');
    entry += " " + Trim(currency);
    for (const PaymentSlotView& slot : view.paymentSlots) {
        if (!SlotIsStored(slot))
            continue;
        entry += " /F;" + SlotFormCode(slot) + "$"
                 + AmountText(PaymentNumberOrZero(Trim(slot.amount), decimalSeparator), places, '.');
    }
    return entry;
}

std::optional<PaymentRefusal> CheckPaymentEntries(const MultiPaymentView& view, const std::string& currency,
                                                  char decimalSeparator)
{
    if (Trim(view.differenceLabel) != DifferenceLabelText(currency, 0, decimalSeparator))
        return PaymentRefusal{"Difference Remaining not zero"};
    for (const PaymentSlotView& slot : view.paymentSlots) {
        // A box the agent left holding a non-number would go out as 0.
        if (SlotIsStored(slot) && !IsPaymentNumeric(slot.amount, decimalSeparator))
            return PaymentRefusal{"Please enter numerical value"};
        if (slot.formOfPay == kFormCreditCard && Trim(slot.cardInfo).empty())
            return PaymentRefusal{"Please fill in Card Info"};
        if (slot.asfShown && !Trim(slot.asf).empty() && !IsPaymentNumeric(slot.asf, decimalSeparator))
            return PaymentRefusal{"ASF must be numeric", MessageIcon::Error};
        if (!Trim(slot.ifValue).empty() && !IsPaymentNumeric(slot.ifValue, decimalSeparator))
            return PaymentRefusal{"IF must be numeric", MessageIcon::Error};
        if (SlotIsStored(slot) && slot.formOfPay != kFormCash && slot.formOfPay != kFormCheque
            && BreaksTheEntry(FreeTextOf(slot)))
            return PaymentRefusal{slot.formOfPay == kFormCreditCard
                                      ? "Card Info cannot hold \"+\", \"$\" or a control character"
                                      : "Additional Info cannot hold \"+\", \"$\" or a control character",
                                  MessageIcon::Error};
    }
    if (view.applyAll)
        for (const PaymentSlotView& slot : view.paymentSlots)
            if (slot.formOfPay == kFormCreditCard)
                return PaymentRefusal{"Credit card payment cannot use 'Apply all' function"};
    // The net price goes to the host as the net fare; a box left holding a
    // non-number would send a made-up one.
    if (!IsPaymentNumeric(view.net, decimalSeparator))
        return PaymentRefusal{"Net Price must be numeric", MessageIcon::Error};
    return std::nullopt;
}

} // namespace tolvik
