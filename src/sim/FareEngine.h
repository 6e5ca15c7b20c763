#pragma once
// Prices a parsed fare quote entry against the scenario's fares.
#include "sim/Booking.h"

#include <string>
#include <variant>

namespace tolvik::sim {

// A stored fare ready to be stored (number 0), or the host's refusal text.
std::variant<StoredFare, std::string> PriceFareQuote(const FareQuoteEntry& entry, const std::string& entryText,
                                                     const Booking& booking);

} // namespace tolvik::sim
