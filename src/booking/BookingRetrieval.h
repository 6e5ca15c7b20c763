#pragma once
#include "booking/BookingTables.h"
#include "host/HostConnection.h"

#include <string>

namespace tolvik {

// Reads the host's current booking into the tables: "OK", "NO RLOC" or ""
// (response not parseable).
std::string RetrieveCurrentBooking(const HostSession& host, BookingTables& booking);

} // namespace tolvik
