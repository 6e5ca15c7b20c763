#pragma once
// The entries that write into the booking: ticket modifiers, the multiple
// receivable, the fare build, received-from, end of transaction and notepad
// remarks. Each keeps what it does in the booking, as a real booking would.
#include "sim/Booking.h"
#include "sim/EntryParser.h"

#include <string>
#include <vector>

namespace tolvik::sim {

// The reply lines (after the echo) to an entry of one of these kinds, made on
// an open booking. `followsEndWarning`: the entry before this one answered the
// fare-guarantee warning, so an "ER" now completes the end of transaction.
std::vector<std::string> AnswerWriteEntry(EntryKind kind, const std::string& entry, Booking& booking,
                                          bool followsEndWarning);

// True for the kinds AnswerWriteEntry answers.
bool IsWriteEntry(EntryKind kind);

} // namespace tolvik::sim
