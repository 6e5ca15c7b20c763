#pragma once
// The multi-payment confirmation: passenger after passenger, the private fare
// is quoted and stored, its ticket modifiers updated, rebuilt with the
// published figures and filed, the booking ended, and the passenger's
// multiple receivable and notepad remarks added. A refusal or a failed call
// cancels the fares of the passengers not yet complete; passengers an earlier
// Confirm completed are passed over.
#include "booking/BookingTables.h"
#include "common/SelectionViews.h"
#include "common/Workstation.h"
#include "confirm/ConfirmSteps.h"
#include "quote/QuoteState.h"
#include "quote/QuoteWork.h"

#include <optional>
#include <string>

namespace tolvik {

// The Confirm click on the agent's choices as they stood when Confirm was
// pressed: cancels the private and published stored fares, then runs the
// confirmation.
ConfirmOutcome ConfirmMultiPaymentClick(QuoteWork work, const AgentChoices& choices);

ConfirmOutcome ConfirmMultiPayment(QuoteWork work, const AgentChoices& choices);

// The ticked segments' numbers joined by ".".
std::string MultiSegmentList(const BookingTables& booking, const FlightsTabView& flights);

// "FQP" n "/C" carrier, the private fare piece of the fare quote builder
// ("-PRI*" pseudo, or "-" account ["*" pseudo]), ":" contract "/S" segments.
std::string MultiPrivateQuoteCommand(const BookingTables& booking, const QuoteTabView& quote, int row,
                                     const std::string& segmentList);

// "TMU" n "Z" commission, endorsement, "/CD-", "/VC-", "/ASF", "/IF", then
// "/NF" net price "/CD-" "/VC-" of the passenger row.
std::string MultiTicketModifierEntry(const Workstation& workstation, const BookingTables& booking,
                                     const QuoteState& quote, const QuoteTabView& quoteTab, int row, int32_t fareNum);

// "NP." remarks repeating a receivable entry: per piece "PSGR n: " + piece, in
// chunks of at most 80 characters. None when the entry is not a receivable.
// A card number in the text keeps only its last four digits, masked in the
// whole text before it is cut, so also when a cut falls inside it.
std::vector<std::string> NotepadRemarks(const BookingTables& booking, QuoteState& quote, int row);

// The first ticked passenger whose figures cannot be written into the entries
// (no receivable entry, a published fare, base fare or net price that is not
// a number, no published currency, or a receivable other than the one an
// earlier Confirm completed it with), with the message that names it; nullopt
// when all can.
std::optional<std::string> PassengerNotReadyForConfirm(const Workstation& workstation, const BookingTables& booking,
                                                       const QuoteState& quote, const NamesTabView& names);

} // namespace tolvik
