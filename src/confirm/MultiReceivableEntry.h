#pragma once
// The receivable entry of one passenger, built from the payment slots, and the
// checks the slots must pass before anything is stored.
#include "common/EntryText.h"
#include "common/Messenger.h"
#include "confirm/MultiPaymentView.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// A refusal: the message and its box.
struct PaymentRefusal {
    std::string text;
    MessageIcon icon = MessageIcon::None;
};

// True when the slot goes into the receivable entry: a form is chosen and its
// trimmed amount is not exactly "0".
bool SlotIsStored(const PaymentSlotView& slot);

// The form code a slot writes after " /F;": "S", "CK", "INVAGT" + info,
// "NONREF" + info, "F" + card details, "MS" + info; empty for N/A.
std::string SlotFormCode(const PaymentSlotView& slot);

// "*MR TOTAL AMOUNT RECEIVABLE " total " " currency, then " /F;" code "$" amount
// for every stored slot. Amounts are read with the regional separator and
// written for the host with "." and `places` decimals.
std::string BuildReceivableEntry(const std::string& totalToBeCollected, const std::string& currency,
                                 const MultiPaymentView& view, int places, char decimalSeparator);

// The texts one Next stores for the passenger, each named by its field: per
// stored slot its card details or additional info, its ASF (card) and IF;
// then the net price, CD and VC.
std::vector<AgentText> MultiPaymentTexts(const MultiPaymentView& view);

// The checks of Next on the payment screen, in order: no stored text holds a
// character that breaks an entry (or "$" in a form's free text), the difference shown,
// then per slot its amount, card details, ASF, IF and free text, then the
// apply-all rule, then the net price. nullopt when everything passes.
std::optional<PaymentRefusal> CheckPaymentSlots(const MultiPaymentView& view, const std::string& currency,
                                                char decimalSeparator);

} // namespace tolvik
