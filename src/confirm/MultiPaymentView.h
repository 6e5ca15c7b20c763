#pragma once
// The multi payment screen as logic sees it: the forms of payment of its three
// slots, a plain view of its boxes that the window fills at a click's start,
// and the two texts that stand behind its totals.
#include "confirm/FormOfPayment.h"

#include <array>
#include <cstdint>
#include <string>

namespace tolvik {

inline constexpr int kMultiPaymentSlots = 3;

// Which of a slot's extra fields the chosen form shows, and whether its amount can be typed.
struct SlotFields {
    bool amountEnabled = false; // false: the amount is "0" and the box disabled
    bool additionInfo = false;
    bool cardInfo = false; // the card box, its label and the card example
    bool asf = false;
};
SlotFields FieldsForForm(int16_t formOfPay); // a list position

// One payment slot as it stands on the screen.
struct PaymentSlotView {
    int16_t formOfPay = kMultiListNotApplicable; // list position (FormOfPayment.h); -1 when nothing is chosen
    std::string amount;                          // txtMultiPaymentFormOfPay(i)
    std::string cardInfo;                        // txtMultiPaymentFormOfPayCardInfo(i)
    std::string additionInfo;                    // txtMultiPaymentFormOfPayAdditionInfo(i)
    std::string asf;                             // txtMultiPaymentFormOfPayASF(i)
    bool asfShown = false;                       // the ASF box is visible
    std::string ifValue;                         // txtMultiPaymentFormOfPayIF(i), never shown
};

struct MultiPaymentView {
    std::array<PaymentSlotView, kMultiPaymentSlots> paymentSlots;
    std::string net;             // txtMultiPaymentFormOfPayNet
    std::string cd;              // txtMultiPaymentFormOfPayCd
    std::string vc;              // txtMultiPaymentFormOfPayVc
    std::string name02;          // lblMultiPaymentName02: the loaded passenger's absolute name number
    std::string differenceLabel; // lblMultiPaymentDifferenceRemaining as shown
    bool applyAll = false;       // chkMultiPaymentApplyAll

    std::array<std::string, kMultiPaymentSlots> Amounts() const
    {
        return {paymentSlots[0].amount, paymentSlots[1].amount, paymentSlots[2].amount};
    }
};

// The texts behind the totals of the passenger on the screen.
struct MultiPaymentState {
    std::string strTaxAmount;          // private total minus private fare
    std::string strTotalToBeCollected; // net price plus tax amount
};

// The three total labels as they should read.
struct MultiPaymentLabels {
    std::string total, collected, difference;
};

// After a slot's amount changed to a number: all three labels from the slots as they stand.
MultiPaymentLabels LabelsAfterAmount(const MultiPaymentState& state, const std::array<std::string, 3>& amounts,
                                     const std::string& currency, int32_t currencyPlaces, char decimalSeparator);

// After the net price changed to the number `net`: strTotalToBeCollected is
// recomputed, and the total and difference labels with it (the collected
// label is not rewritten here, so `collected` comes back empty).
MultiPaymentLabels LabelsAfterNetPrice(MultiPaymentState& state, const std::string& net,
                                       const std::array<std::string, 3>& amounts, const std::string& currency,
                                       int32_t currencyPlaces, char decimalSeparator);

} // namespace tolvik
