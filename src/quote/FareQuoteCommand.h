#pragma once
// Fare quote command builder: the private and the published fare quote
// entries from the agent's choices on the Names, Flights and Quote tabs.
#include "booking/BookingTables.h"
#include "common/SelectionViews.h"
#include "common/Workstation.h"
#include "quote/QuoteState.h"

#include <string>

namespace tolvik {

inline constexpr const char* kNoPassengerTypeMatched = "NO PASSENGER TYPE MATCHED";

// The piece of a private fare quote entry that names the private fares, by
// the Quote tab's account and pseudo city: "-PRI*" pseudo without an account,
// else "-" account (as typed) and "*" pseudo; no pseudo piece when it is empty.
std::string PrivateFarePiece(const QuoteTabView& quote);

// Builds both entries from `choices` and the booking tables into the quote
// state's strPrivateQuoteCommand and strPublishedQuoteCommand
// and returns the one named by strQuoteType ("Private" or "Published").
// strPsgrTypeFilter: a two-letter type code, or "" for every ticked passenger.
// Returns "" after showing a message (nothing ticked, unknown quote type) and
// "NO PASSENGER TYPE MATCHED" when no ticked passenger has the filter's type.
std::string FormatFareQuoteCommand(const Workstation& workstation, const BookingTables& booking, QuoteState& quote,
                                   const AgentChoices& choices, const std::string& strQuoteType,
                                   const std::string& strPsgrTypeFilter);

} // namespace tolvik
