/*
 * Works out which extra fields a slot's form of payment shows and recomputes the three total
 * labels, rounding to the places AmountDecimals gives for the currency. LabelsAfterAmount only
 * reads MultiPaymentState. LabelsAfterNetPrice rewrites strTotalToBeCollected first, so later
 * labels and stores use the new total.
 */
#include "confirm/MultiPaymentView.h"

#include "common/TextNumbers.h"
#include "confirm/MultiPaymentNumbers.h"

namespace tolvik {

SlotFields FieldsForForm(int16_t formOfPay)
{
    SlotFields fields;
    const std::optional<FormOfPayment> form = FormAtMultiListPosition(formOfPay);
    // A position FormAtMultiListPosition does not recognise, such as -1, gives nullopt; every flag
    // then stays false, because an empty optional compares unequal to any form.
    fields.amountEnabled = form.has_value();
    fields.additionInfo = form == FormOfPayment::InvoiceAgent || form == FormOfPayment::NonRef
                          || form == FormOfPayment::Miscellaneous;
    fields.cardInfo = form == FormOfPayment::CreditCard;
    fields.asf = form == FormOfPayment::CreditCard;
    return fields;
}

MultiPaymentLabels LabelsAfterAmount(const MultiPaymentState& state, const std::array<std::string, 3>& amounts,
                                     const std::string& currency, int32_t currencyPlaces, char decimalSeparator)
{
    const double collected = CollectedAmount(amounts, currencyPlaces, decimalSeparator);
    const double total = PaymentNumberOrZero(state.strTotalToBeCollected, decimalSeparator);
    return {TotalLabelText(currency, state.strTotalToBeCollected),
            CollectedLabelText(currency, collected, decimalSeparator),
            DifferenceLabelText(currency, total - collected, decimalSeparator)};
}

MultiPaymentLabels LabelsAfterNetPrice(MultiPaymentState& state, const std::string& net,
                                       const std::array<std::string, 3>& amounts, const std::string& currency,
                                       int32_t currencyPlaces, char decimalSeparator)
{
    // Only the net price is rounded; the tax text is added as read. Example: net 100.456 at two
    // places gives 100.46, and with tax 12.3 the total comes to about 112.76 before
    // PlainNumberText formats it.
    const double total = RoundToDecimals(PaymentNumberOrZero(net, decimalSeparator), AmountDecimals(currencyPlaces))
                         + PaymentNumberOrZero(state.strTaxAmount, decimalSeparator);
    state.strTotalToBeCollected = PlainNumberText(total, decimalSeparator);
    const double collected = CollectedAmount(amounts, currencyPlaces, decimalSeparator);
    // Reading back the stored text makes the difference agree with the total label as formatted.
    const double shownTotal = PaymentNumberOrZero(state.strTotalToBeCollected, decimalSeparator);
    return {TotalLabelText(currency, state.strTotalToBeCollected), std::string(),
            DifferenceLabelText(currency, shownTotal - collected, decimalSeparator)};
}

} // namespace tolvik
