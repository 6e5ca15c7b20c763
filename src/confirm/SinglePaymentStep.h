#pragma once
// The payment screen of the single-payment path: one form of payment for all
// ticked passengers, its checks, and Next, which stores the published fare
// afresh for the confirmation screen.
#include "common/EntryText.h"
#include "common/SelectionViews.h"
#include "common/Workstation.h"
#include "confirm/FormOfPayment.h"
#include "quote/QuoteWork.h"

#include <array>
#include <string>
#include <vector>

namespace tolvik {

inline constexpr int kAdditionInfoMaxLength = 38;

// The payment screen's choices: the list position chosen (-1 when the text
// of the drop-down is not one of its items) and the two extra fields.
struct SinglePaymentView {
    int formOfPay = -1; // list position (FormOfPayment.h)
    std::string cardNo;
    std::string additionInfo;
};

// Raises the flag, with "Please fill in card info", when "Credit Card" is
// chosen and the card details are blank; otherwise leaves it alone.
void CheckSinglePaymentCardInfo(const Workstation& workstation, const SinglePaymentView& payment,
                                bool& isCardInfoMissing);

// The free text the chosen form of payment writes into the ticket modifiers:
// the card details for "Credit Card", the additional info for "Miscellaneous".
std::vector<AgentText> SinglePaymentTexts(const SinglePaymentView& payment);

// The refusal of additional info longer than the host takes, or "".
std::string RefuseSinglePaymentChoice(const SinglePaymentView& payment);

struct SinglePaymentNextResult {
    bool showConfirmation = false; // false: stay on the payment screen
    bool confirmEnabled = false;
    std::string publishedText;    // the confirmation screen's upper box
    bool copyPrivateText = false; // lower box: the private quote screen's text, else empty
};

// Next on the payment screen: checks, cancels both stored fares, runs the
// published quote and says what the confirmation screen shows.
SinglePaymentNextResult SinglePaymentNext(QuoteWork work, const AgentChoices& choices,
                                          const SinglePaymentView& payment);

} // namespace tolvik
