#pragma once
// The start-up: the host session, the booking, the settings, and what the
// three selection tabs show. The window shows what it returns.
#include "agency/AgencyAPI.h"
#include "booking/OpenBooking.h"
#include "common/TabFills.h"

#include <optional>
#include <string>

namespace tolvik {

inline constexpr const char* kWindowCaption = "Tolvik Ticketing";
inline constexpr const char* kStartUpWarningHead = ":: Warning Message ::\r\n\r\n";
inline constexpr const char* kSignInFirst = "Sorry! Please Login Focal Point First.";
inline constexpr const char* kRecordLocatorFirst = "Sorry! Please Enter a RLOC in Focal Point First.";
inline constexpr const char* kStartUpError = "Start up error. Cannot confirm Focal Point Status.";

struct StartUpResult {
    enum class Outcome { WentThrough, Stopped };
    Outcome outcome = Outcome::Stopped;

    // Shown first when not empty: what of test.ini fell back to the defaults.
    std::string settingsProblems;
    // Shown next: the text of a failure no host call reported, as
    // "Unexpected error: " + it.
    std::optional<std::string> unexpectedError;
    // Shown last when the start-up stopped, captioned kWindowCaption:
    // kStartUpWarningHead + the reason.
    std::string stopMessage;

    // When it went through: the booking's record locator and the tabs' fills.
    std::string recordLocator;
    NamesTabFill names;
    FlightsTabFill flights;
    QuoteTabFill quote;

    bool WentThrough() const { return outcome == Outcome::WentThrough; }
};

// Reads the installation's host identity, opens the host session and reads
// the booking open on it. With `askForLocator`, a session that has no booking
// open asks the agent for a record locator and opens that booking
// (OpenBooking); the agent's Cancel stops as having no booking. Then loads the
// settings and computes the tabs' fills. A failed host call stops with the
// start-up error; any other failure is kept for the agent and stops so too.
// The shut-down after a stop is the caller's.
StartUpResult RunStartUp(AgencyAPI& api, const RecordLocatorSource& askForLocator);

} // namespace tolvik
