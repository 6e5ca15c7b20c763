#pragma once
// The module state of AgencyAPI: one object, owned by the window, composed of
// the sections each layer owns: the workstation and the host link (together
// the HostSession, host/), the booking tables (booking/), the default settings
// (settings/) and the quote state (quote/). Every field is reached as
// api.<field>; a routine below takes only the sections it works on, and
// nothing below this folder includes this header.
#include "booking/BookingTables.h"
#include "host/HostConnection.h"
#include "quote/QuoteState.h"
#include "quote/QuoteWork.h"
#include "settings/SettingsState.h"

#include <string>

namespace tolvik {

struct AgencyAPI : HostSession, BookingTables, SettingsState, QuoteState {
    // The sections a quote or confirmation click works on.
    QuoteWork Work() { return {*this, *this, *this}; }
};

// Opens the host session (see OpenHostSession) and, when it is "OK", starts the
// booking tables and the quote state afresh: "OK", "FAIL", "SIGN IN" or "".
std::string OpenHostConnection(AgencyAPI& api);

} // namespace tolvik
