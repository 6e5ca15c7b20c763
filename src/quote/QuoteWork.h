#pragma once
// The sections a click of the Quote tab, the payment screens or a confirmation
// works on: it talks to the host, reads and writes the booking tables and
// keeps the quote state between clicks. References into the module state,
// passed by value.
#include "booking/BookingTables.h"
#include "host/HostConnection.h"
#include "quote/QuoteState.h"

namespace tolvik {

struct QuoteWork {
    HostSession& host;
    BookingTables& booking;
    QuoteState& quote;
};

} // namespace tolvik
