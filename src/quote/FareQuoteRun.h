#pragma once
// Fare quote run: Start to Quote, the two quote runs, the latest stored fare
// number and the cancelling of the private and published stored fares.
#include "host/AgencyAPI.h"

#include <string>

namespace tolvik {

std::string RunPrivateQuote(AgencyAPI& api);
std::string RunPublishedQuote(AgencyAPI& api);
std::string GetLatestStoredFareNum(AgencyAPI& api);
// "FX" + the kept fare number when it is one; false when the entry failed
// (reported), and the number is kept.
bool CancelPrivateStoredFare(AgencyAPI& api);
bool CancelPublishedStoredFare(AgencyAPI& api);

// What Start to Quote leaves for the window to show.
struct StartToQuoteResult {
    enum class Screen { None, SinglePrivateQuote, MultiPrivateQuote };
    Screen screen = Screen::None; // None: stay on the Quote tab
    bool nextEnabled = false;
    bool setText = false;          // false: leave the text box as it was
    std::string text;              // CR LF line ends
};

// Steps 2 to 7 of Start to Quote (the window shows busy around it and switches screens).
StartToQuoteResult StartToQuote(AgencyAPI& api);

} // namespace tolvik
