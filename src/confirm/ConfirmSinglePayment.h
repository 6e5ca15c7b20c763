#pragma once
// The single-payment confirmation: per quoted passenger type, the private
// fare is quoted again and stored, its ticket modifiers updated, its fare
// rebuilt with the published figures and filed; then the booking is ended.
// Any refusal or failure cancels every fare the run stored.
#include "confirm/ConfirmSteps.h"
#include "confirm/SinglePaymentStep.h"
#include "quote/PassengerTypeQuotes.h"
#include "quote/QuoteState.h"
#include "quote/QuoteWork.h"

#include <string>

namespace tolvik {

// The agent's choices a confirmation reads, taken when Confirm is pressed:
// the three tabs and the payment screen.
struct SingleConfirmChoices : AgentChoices {
    SinglePaymentView payment;
};

// The Confirm click: reads the published stored quote, cancels the private
// stored fare, then runs the confirmation.
ConfirmOutcome ConfirmSinglePaymentClick(QuoteWork work, const SingleConfirmChoices& choices);

ConfirmOutcome ConfirmSinglePayment(QuoteWork work, const SingleConfirmChoices& choices);

// The form-of-payment piece of the ticket modifier entry: "FS", "FCK", … .
std::string FormOfPaymentPiece(const SinglePaymentView& payment);

// "TMU" n, form of payment, "/Z", "/NF", endorsement, "/NR", "/CD-", "/VC-",
// "/ET" or "/PT", "/ASF", "/IF".
std::string SingleTicketModifierEntry(const QuoteState& quote, const SingleConfirmChoices& choices,
                                      const PassengerTypeQuote& record);

// "FBUFAREEB/" + the endorsement lines when the endorsement is ticked.
std::string EndorsementClearingEntry(const QuoteTabView& quote);

} // namespace tolvik
