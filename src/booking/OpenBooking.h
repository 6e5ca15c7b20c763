#pragma once
// Opening a booking on a host session that starts with none retrieved (the
// web service): the agent gives a record locator, "*" + locator retrieves it.
#include "booking/BookingTables.h"
#include "host/HostConnection.h"

#include <functional>
#include <optional>
#include <string>

namespace tolvik {

inline constexpr size_t kRecordLocatorLength = 6;

// `text` as a record locator: six ASCII letters and digits, upper-cased.
// nullopt for anything else, so that no other text can reach the entry.
std::optional<std::string> RecordLocatorOf(const std::string& text);

// Asks the agent for a record locator; nullopt when the agent cancelled.
using RecordLocatorSource = std::function<std::optional<std::string>()>;

// Asks `ask` for a locator, sends "*" + locator and reads the current booking
// (RetrieveCurrentBooking). When the host opened no booking, its refusal is
// shown and the agent asked again. Both calls may renew a web-service session
// that ended meanwhile: nothing of a run is held yet. The result is that of
// RetrieveCurrentBooking: "OK"; "NO RLOC" when the agent cancelled; "" when
// a call failed (reported).
std::string OpenBooking(HostSession& host, BookingTables& booking, const RecordLocatorSource& ask);

} // namespace tolvik
