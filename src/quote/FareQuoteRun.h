#pragma once
// Fare quote run: Start to Quote, the two quote runs, the latest stored fare
// number and the cancelling of the private and published stored fares.
#include "common/SelectionViews.h"
#include "host/HostConnection.h"
#include "quote/QuoteState.h"
#include "quote/QuoteWork.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// Quote one side on the agent's choices: "OK" or "FAIL" (reported).
std::string RunPrivateQuote(QuoteWork work, const AgentChoices& choices);
std::string RunPublishedQuote(QuoteWork work, const AgentChoices& choices);
std::string GetLatestStoredFareNum(const HostSession& host);

// The number of the fare the host stored for `entry`, taken right after the host
// accepted the entry. A failed or unreadable fare list is asked once more at once;
// when the number is still unknown the agent is told that the stored fare may
// remain in the booking (naming the entry) and the result is nullopt.
std::optional<int32_t> TakeStoredFareNumber(const HostSession& host, const std::string& entry);

// Each sends "FX" and the held fare number when there is one. False when that
// entry failed to reach the host (reported with the host's error message): the
// fare is still stored, its number is kept, and the caller must end its handling.
bool CancelPrivateStoredFare(HostSession& host, QuoteState& quote);
bool CancelPublishedStoredFare(HostSession& host, QuoteState& quote);

// The shut-down's cancels: both fares (the published one even when the private
// one failed); a fare whose "FX" did not reach the host is named to the agent,
// as it stays in the booking.
void CancelStoredFaresAtShutDown(HostSession& host, QuoteState& quote);

// "Stored fare 3 was not cancelled and may remain in the booking: ..." for the
// numbers given ("Stored fares 3 and 4 were ..."); "" for none.
std::string FaresLeftStoredMessage(const std::vector<std::string>& fareNums);

// What Start to Quote leaves for the window to show.
struct StartToQuoteResult {
    enum class Screen { None, SinglePrivateQuote, MultiPrivateQuote };
    Screen screen = Screen::None; // None: stay on the Quote tab
    bool nextEnabled = false;
    bool setText = false; // false: leave the text box as it was
    std::string text;     // CR LF line ends
};

// Steps 2 to 7 of Start to Quote on the agent's choices as they stood when the
// click started (the window shows busy around it and switches screens).
StartToQuoteResult StartToQuote(QuoteWork work, const AgentChoices& choices);

} // namespace tolvik
