#pragma once
// The "Passenger Code" texts of the Names list, for tests and benchmarks that
// set the agent's choices (AgentChoices) directly.
#include "common/SelectionViews.h"

namespace tolvik::test {

// The "Passenger Code" texts of the Names list.
inline constexpr const char* kAD = "AD - Adult normal/excursion fares";
inline constexpr const char* kCH = "CH - Children fares";
inline constexpr const char* kIN = "IN - Inflant fares";
inline constexpr const char* kSC = "SC - Seaman fares";
inline constexpr const char* kCD = "CD - Senior Citizen fares";
inline constexpr const char* kZZ = "ZZ - Youth fares";

} // namespace tolvik::test
