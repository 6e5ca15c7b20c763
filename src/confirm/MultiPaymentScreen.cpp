/*
 * Works out which fields a payment slot's form shows and rebuilds the running-total labels, with
 * forms given as kForm constants and the net price rounded to hundredths. LabelsAfterAmount only
 * reads the state; LabelsAfterNetPrice first rewrites strTotalToBeCollected and then measures the
 * difference against it.
 */
#include "confirm/MultiPaymentScreen.h"

#include "common/TextNumbers.h"
#include "confirm/MultiPaymentNumbers.h"

namespace tolvik {

SlotFields FieldsForForm(int16_t formOfPay)
{
    SlotFields fields;
    // The amount is typable only for positions from kFormCash up to, but not including,
    // kMultiFormOfPayCount; anything else, -1 included, keeps it disabled.
    fields.amountEnabled = formOfPay >= kFormCash && formOfPay < kMultiFormOfPayCount;
    fields.additionInfo = formOfPay == kFormInvoiceAgent || formOfPay == kFormNonRef || formOfPay == kFormMiscellaneous;
    fields.cardInfo = formOfPay == kFormCreditCard;
    fields.asf = formOfPay == kFormCreditCard;
    return fields;
}

MultiPaymentLabels LabelsAfterAmount(const MultiPaymentState& state, const std::array<std::string, 3>& amounts,
                                     const std::string& currency, char decimalSeparator)
{
    const double collected = CollectedAmount(amounts, decimalSeparator);
    const double total = PaymentNumberOrZero(state.strTotalToBeCollected, decimalSeparator);
    return {TotalLabelText(currency, state.strTotalToBeCollected),
            CollectedLabelText(currency, collected, decimalSeparator),
            DifferenceLabelText(currency, total - collected, decimalSeparator)};
}

MultiPaymentLabels LabelsAfterNetPrice(MultiPaymentState& state, const std::string& net,
                                       const std::array<std::string, 3>& amounts, const std::string& currency,
                                       char decimalSeparator)
{
    const double total = RoundToHundredths(PaymentNumberOrZero(net, decimalSeparator))
                         + PaymentNumberOrZero(state.strTaxAmount, decimalSeparator);
    // The total is stored as text and read back below, so the difference uses the value the label
    // shows rather than the unformatted sum.
    state.strTotalToBeCollected = PlainNumberText(total, decimalSeparator);
    const double collected = CollectedAmount(amounts, decimalSeparator);
    const double shownTotal = PaymentNumberOrZero(state.strTotalToBeCollected, decimalSeparator);
    return {TotalLabelText(currency, state.strTotalToBeCollected), std::string(),
            DifferenceLabelText(currency, shownTotal - collected, decimalSeparator)};
}

} // namespace tolvik
