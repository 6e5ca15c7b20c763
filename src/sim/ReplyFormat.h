#pragma once
// Screen replies of the simulated host: 64-column lines, pages that end with a
// continuation line ")><" or the prompt "><", and the host's screens.
#include "sim/Booking.h"

#include <string>
#include <vector>

namespace tolvik::sim {

inline constexpr size_t kScreenWidth = 64;

// Visible width of a line: markers such as "<CARRIAGE_RETURN/>" take no column.
size_t VisibleWidth(const std::string& line);

// Splits lines wider than the screen the way the terminal wraps them.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines);

// Cuts `content` (wrapped already) into pages of at most `pageLines` lines,
// each ending with ")><" or, the last one, "><". Every page after the first
// begins with the last content line of the page before it.
std::vector<std::vector<std::string>> Paginate(const std::vector<std::string>& content, int pageLines);

// "4000" with 0 places, "500.00" with 2.
std::string Money(int64_t amount, int places);

std::vector<std::string> WorkAreaBanner(SignInState state, const std::string& recordLocator);
std::vector<std::string> FareQuoteScreen(const StoredFare& fare);
std::vector<std::string> StoredFareScreen(const StoredFare& fare, const Booking& booking);
std::vector<std::string> BookingScreen(const Booking& booking);

} // namespace tolvik::sim
