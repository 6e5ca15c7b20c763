#pragma once
// The agent's choices on the three selection tabs, set directly by a test or
// benchmark instead of read from the window.
#include "common/SelectionViews.h"

namespace tolvik::test {

// The "Passenger Code" texts of the Names list.
inline constexpr const char* kAD = "AD - Adult normal/excursion fares";
inline constexpr const char* kCH = "CH - Children fares";
inline constexpr const char* kIN = "IN - Inflant fares";
inline constexpr const char* kSC = "SC - Seaman fares";
inline constexpr const char* kCD = "CD - Senior Citizen fares";
inline constexpr const char* kZZ = "ZZ - Youth fares";

class FakeSelection : public ISelectionSource {
public:
    NamesTabView names;
    FlightsTabView flights;
    QuoteTabView quote;
    NamesTabView Names() override { return names; }
    FlightsTabView Flights() override { return flights; }
    QuoteTabView Quote() override { return quote; }
};

} // namespace tolvik::test
