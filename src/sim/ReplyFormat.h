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

// The same pages, cut one at a time as the terminal asks for them: a long
// reply costs the lines shown, not the whole display.
class ReplyPages {
public:
    ReplyPages() = default;
    ReplyPages(std::vector<std::string> content, int pageLines);
    // There is a page that Next() has not given yet.
    bool HasMore() const { return m_first || m_next < m_content.size(); }
    std::vector<std::string> Next();

private:
    std::vector<std::string> m_content;
    size_t m_perPage = 0; // lines before the prompt
    size_t m_next = 0;
    bool m_first = false;
};

// "4000" with 0 places, "500.00" with 2.
std::string Money(int64_t amount, int places);

std::vector<std::string> WorkAreaBanner(SignInState state, const std::string& recordLocator);
std::vector<std::string> FareQuoteScreen(const StoredFare& fare);
std::vector<std::string> StoredFareScreen(const StoredFare& fare, const Booking& booking);
// The booking display: its head (record locator, names, segments; made of the
// scenario alone, so a host writes it once), then a line per stored fare.
std::vector<std::string> BookingScreenHead(const Booking& booking);
std::vector<std::string> BookingScreen(const Booking& booking, const std::vector<std::string>& head);

} // namespace tolvik::sim
