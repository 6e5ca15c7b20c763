/*
 * Builds the simulated host's screen replies and cuts them for a 64-column terminal. Screen
 * builders such as FareQuoteScreen, StoredFareScreen and the booking display turn a StoredFare or
 * Booking into text lines through the snprintf-based Format and Money. WrapLines then splits lines
 * too wide for the screen, and ReplyPages or Paginate cut the result into pages ending in a
 * continuation line or the prompt. Markers like "<SOM/>" may sit inside lines; VisibleWidth and
 * WrapLines leave them out of the column count.
 */
#include "sim/ReplyFormat.h"

#include "common/TextNumbers.h"
#include "sim/HostTexts.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tolvik::sim {

namespace {

const char* const kMarkers[] = {"<CARRIAGE_RETURN/>", "<SOM/>", "<EOM/>", "<TABSTOP/>"};

std::string StripMarkers(std::string line)
{
    for (const char* marker : kMarkers)
        line = RemoveAll(line, marker);
    return line;
}

// Output past 255 characters is cut off by snprintf, which always ends the buffer with a
// terminator.
std::string Format(const char* format, auto... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// {1, 3, 4} gives "1.3.4"; an empty list gives an empty string.
std::string JoinNumbers(const std::vector<int>& numbers)
{
    std::string out;
    for (int n : numbers)
        out += (out.empty() ? "" : ".") + std::to_string(n);
    return out;
}

std::vector<int> SegmentNumbers(const StoredFare& fare)
{
    std::vector<int> out;
    for (const SegmentItem& s : fare.segments)
        out.push_back(s.segNum);
    return out;
}

// "1-3" for a run of three or more consecutive numbers, otherwise "1.3".
std::string NumberList(const std::vector<int>& numbers)
{
    // Needs three or more numbers each one above the last: {1, 2, 3} gives "1-3", {1, 2} gives
    // "1.2", {1, 3, 4} gives "1.3.4"; an empty list never reaches front().
    bool consecutive = numbers.size() > 2;
    for (size_t i = 1; i < numbers.size(); ++i)
        consecutive = consecutive && numbers[i] == numbers[i - 1] + 1;
    if (consecutive)
        return std::to_string(numbers.front()) + "-" + std::to_string(numbers.back());
    return JoinNumbers(numbers);
}

} // namespace

size_t VisibleWidth(const std::string& line)
{
    // A line without '<' holds no marker, so the copy and removals are skipped; only the four
    // listed markers are taken out, and any other '<' text still counts.
    if (line.find('<') == std::string::npos)
        return line.size();
    return StripMarkers(line).size();
}

std::vector<std::string> WrapLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) {
        // A line that fits is kept with its markers; a longer one loses them and is cut into
        // 64-column pieces, so 130 visible characters become lines of 64, 64 and 2.
        if (VisibleWidth(line) <= kScreenWidth) {
            out.push_back(line);
            continue;
        }
        std::string plain = StripMarkers(line);
        for (size_t pos = 0; pos < plain.size(); pos += kScreenWidth)
            out.push_back(plain.substr(pos, kScreenWidth));
    }
    return out;
}

// Page sizes below 4 are raised to 4, and one line of each page is held for the continuation line
// or prompt, so pageLines 4 gives 3 content lines; m_first makes even empty content yield one
// page.
ReplyPages::ReplyPages(std::vector<std::string> content, int pageLines)
    : m_content(std::move(content)), m_perPage(static_cast<size_t>(pageLines < 4 ? 4 : pageLines) - 1), m_first(true)
{
}

std::vector<std::string> ReplyPages::Next()
{
    std::vector<std::string> page;
    if (!HasMore())
        return page;
    if (!m_first)
        page.push_back(m_content[m_next - 1]); // the overlap
    m_first = false;
    while (page.size() < m_perPage && m_next < m_content.size())
        page.push_back(m_content[m_next++]);
    page.push_back(m_next < m_content.size() ? kMoreFollows : kPrompt);
    return page;
}

std::vector<std::vector<std::string>> Paginate(const std::vector<std::string>& content, int pageLines)
{
    std::vector<std::vector<std::string>> pages;
    ReplyPages cut(content, pageLines);
    // The body runs before the first HasMore check; empty content still gives one page holding
    // only the prompt.
    do
        pages.push_back(cut.Next());
    while (cut.HasMore());
    return pages;
}

std::string Money(int64_t amount, int places)
{
    bool negative = amount < 0;
    std::string digits = std::to_string(negative ? -amount : amount);
    // Amounts are in minor units; zeros go in front until a digit stands before the point, so
    // Money(5, 2) pads "5" to "005" and gives "0.05", and Money(-12345, 2) gives "-123.45".
    if (places > 0) {
        if (digits.size() <= static_cast<size_t>(places))
            digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(places), ".");
    }
    return negative ? "-" + digits : digits;
}

std::vector<std::string> WorkAreaBanner(SignInState state, const std::string& recordLocator)
{
    // Only work area A reflects the booking, showing the record locator or "NO B.F." when it is
    // empty; every state other than Galileo and Apollo gets the single sign-in text instead.
    std::string areaA = "A-AG 1A2B  ACTIVE  "
                        + (recordLocator.empty() ? std::string("NO B.F.") : "B.F. " + recordLocator);
    switch (state) {
    case SignInState::Galileo:
        return {" *GALILEO*  WORK AREAS", areaA,
                "B-AG 1A2B  NOT IN USE",  "C-AG 1A2B  NOT IN USE",
                "D-AG 1A2B  NOT IN USE",  "E-AG 1A2B  NOT IN USE"};
    case SignInState::Apollo:
        return {"*APOLLO*  WORK AREAS",  areaA,
                "B-AG 1A2B  NOT IN USE", "C-AG 1A2B  NOT IN USE",
                "D-AG 1A2B  NOT IN USE", "E-AG 1A2B  NOT IN USE"};
    default:
        return {kSignIn};
    }
}

std::vector<std::string> FareQuoteScreen(const StoredFare& fare)
{
    const bool priv = fare.pricing == PricingKind::Private;
    std::vector<std::string> lines{"   PSGR                  FARE     TAXES         TOTAL PSG DES"};
    // Each type's total counts once per passenger name in it: two names at 50000 and one at 30000
    // give 130000 minor units. The currency and decimal places printed with it are the last
    // type's, and back() needs fare.types to hold at least one type.
    int64_t grand = 0;
    std::string currency;
    for (const PricedType& t : fare.types) {
        const FareRecord& f = t.fare;
        lines.push_back(Format("FQ%c %-9s %3s %9s %10s %12s   %s", priv ? 'P' : 'G', JoinNumbers(t.absNameNums).c_str(),
                               f.currency.c_str(), Money(f.fare, f.decimals).c_str(),
                               Money(f.TaxTotal(), f.decimals).c_str(), Money(f.Total(), f.decimals).c_str(),
                               t.hostType.c_str()));
        grand += f.Total() * static_cast<int64_t>(t.absNameNums.size());
        currency = f.currency;
    }
    const int places = fare.types.back().fare.decimals;
    lines.push_back(
        Format("GRAND TOTAL INCLUDING TAXES ****     %3s %10s", currency.c_str(), Money(grand, places).c_str()));
    for (const PricedType& t : fare.types) {
        const FareRecord& f = t.fare;
        // A fare quoted from another currency also shows its base fare beside the equivalent.
        if (f.hasEquivalent)
            lines.push_back(Format("    %-3s      BASE FARE %s %s EQUIV %s %s", t.hostType.c_str(),
                                   f.baseCurrency.c_str(), Money(f.baseFare, f.baseDecimals).c_str(),
                                   f.currency.c_str(), Money(f.fare, f.decimals).c_str()));
        lines.push_back(Format("    %-3s      %s", t.hostType.c_str(),
                               priv ? "PRIVATE FARE SELECTED" : "GUARANTEED FARE APPL IF PURCHASED TODAY"));
        if (!f.lastTicketDate.empty())
            lines.push_back(Format("    %-3s      LAST DATE TO PURCHASE TICKET: %s", t.hostType.c_str(),
                                   ScreenDate(f.lastTicketDate).c_str()));
    }
    return lines;
}

std::vector<std::string> StoredFareScreen(const StoredFare& fare, const Booking& booking)
{
    const bool priv = fare.pricing == PricingKind::Private;
    std::vector<std::string> lines;
    lines.push_back(Format("FQ%d - %s FARE  QUOTED %s", fare.number, priv ? "PRIVATE" : "PUBLISHED",
                           ScreenDate(booking.GetScenario().quoteDate).c_str()));
    lines.push_back(">" + fare.entry);
    std::vector<std::pair<int, const PricedType*>> quoted;
    for (const PricedType& t : fare.types)
        for (int n : t.absNameNums)
            quoted.emplace_back(n, &t);
    // Sorting the pairs by name number lists passengers in name order even when their types
    // interleave, e.g. names 1 and 3 on one type and 2 on another.
    std::sort(quoted.begin(), quoted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> allNames;
    for (const auto& [n, t] : quoted) {
        allNames.push_back(n);
        const Passenger* p = booking.FindPassenger(n);
        const SurnameGroup* g = p ? booking.SurnameOf(*p) : nullptr;
        // A missing passenger or surname leaves that side of the '/' empty rather than failing.
        std::string name = (g ? g->lname : std::string()) + "/" + (p ? p->fname : std::string());
        lines.push_back(Format("P%-3d%-30.30s %-4s %3s %10s", n, name.c_str(), t->hostType.c_str(),
                               t->fare.currency.c_str(), Money(t->fare.Total(), t->fare.decimals).c_str()));
    }
    std::string endorsement, lastDate;
    for (const PricedType& t : fare.types) {
        const FareRecord& f = t.fare;
        lines.push_back(" " + t.hostType + "  " + JoinNumbers(t.absNameNums) + " PSGR");
        if (!f.construction.empty())
            lines.push_back(" FC  " + f.construction);
        if (f.hasEquivalent) {
            lines.push_back(
                Format(" FARE  %3s %10s", f.baseCurrency.c_str(), Money(f.baseFare, f.baseDecimals).c_str()));
            lines.push_back(Format(" EQU   %3s %10s", f.currency.c_str(), Money(f.fare, f.decimals).c_str()));
        } else {
            lines.push_back(Format(" FARE  %3s %10s", f.currency.c_str(), Money(f.fare, f.decimals).c_str()));
        }
        std::string taxes = " TAX ";
        // Each tax adds currency, amount and then its two-letter code, so HK 120 in USD with 0
        // decimals appends " USD 120HK"; no taxes gives " TAX  NONE".
        for (const TaxItem& tax : f.taxes)
            taxes += Format(" %s %s%s", f.currency.c_str(), Money(tax.amount, f.decimals).c_str(), tax.country.c_str());
        if (f.taxes.empty())
            taxes += " NONE";
        lines.push_back(taxes);
        lines.push_back(Format(" TOT   %3s %10s", f.currency.c_str(), Money(f.Total(), f.decimals).c_str()));
        for (const SegmentItem& s : fare.segments) {
            const AirSegment* seg = booking.FindSegment(s.segNum);
            std::string flight = seg ? seg->airV + seg->fltNum : std::string();
            std::string route = seg ? seg->startAirp + "-" + seg->endAirp : std::string();
            // The first five characters of ScreenDate's text keep the day and month and drop the
            // year.
            std::string date = seg ? ScreenDate(seg->dt).substr(0, 5) : std::string();
            lines.push_back(Format(" S%-3d FB-%-15s B-%-2s %-6s %-7s %s", s.segNum, fare.FicFor(t, s.segNum).c_str(),
                                   seg ? seg->bic.c_str() : "", date.c_str(), flight.c_str(), route.c_str()));
        }
        // Endorsement and last ticketing date come from the first type that has one and are
        // printed once, after all types.
        if (endorsement.empty())
            endorsement = f.endorsement;
        if (lastDate.empty())
            lastDate = f.lastTicketDate;
    }
    if (!endorsement.empty())
        lines.push_back(" E  " + endorsement);
    if (!lastDate.empty())
        lines.push_back(" LAST DATE TO PURCHASE TICKET: " + ScreenDate(lastDate));
    // Names 1, 2, 3 and segments 1, 3 give " T P1-3/S1.3/C" followed by the carrier, then "/" and
    // each ticket modifier.
    std::string modifiers = " T P" + NumberList(allNames) + "/S" + NumberList(SegmentNumbers(fare)) + "/C"
                            + fare.carrier;
    for (const std::string& m : fare.ticketModifiers)
        modifiers += "/" + m;
    lines.push_back(modifiers);
    return lines;
}

std::vector<std::string> BookingScreenHead(const Booking& booking)
{
    const Scenario& s = booking.GetScenario();
    // A closed booking shows only the no-booking text; recordLocator is dereferenced only when the
    // booking is open.
    std::vector<std::string> lines{booking.IsOpen() ? *s.recordLocator + "/1A2B" : std::string(kNoBookingFile)};
    if (!booking.IsOpen())
        return lines;
    std::string names;
    size_t namesWidth = 0;
    for (const Passenger& p : s.passengers) {
        const SurnameGroup* g = booking.SurnameOf(p);
        std::string item = " " + std::to_string(p.lnameNum) + "." + std::to_string(p.fnameNum) + (g ? g->lname : "")
                           + "/" + p.fname;
        // An item begins with a blank, so no marker runs across the join.
        const size_t itemWidth = VisibleWidth(item);
        // Names are packed side by side, and a new line starts before an item that would pass 64
        // visible columns.
        if (namesWidth + itemWidth > kScreenWidth) {
            lines.push_back(names);
            names.clear();
            namesWidth = 0;
        }
        names += item;
        namesWidth += itemWidth;
    }
    if (!names.empty())
        lines.push_back(names);
    for (const AirSegment& seg : s.segments)
        lines.push_back(Format(" %s %s %4s %s %5s %s%s %s1 %4s %4s", seg.segNum.c_str(), seg.airV.c_str(),
                               seg.fltNum.c_str(), seg.bic.c_str(), ScreenDate(seg.dt).substr(0, 5).c_str(),
                               seg.startAirp.c_str(), seg.endAirp.c_str(), seg.status.c_str(), seg.startTm.c_str(),
                               seg.endTm.c_str()));
    return lines;
}

std::vector<std::string> BookingScreen(const Booking& booking, const std::vector<std::string>& head)
{
    std::vector<std::string> lines;
    lines.reserve(head.size() + booking.Fares().size());
    lines = head;
    // Fare lines follow only for an open booking; a closed one returns the head as given.
    if (!booking.IsOpen())
        return lines;
    for (const StoredFare& f : booking.Fares())
        lines.push_back("FQ" + std::to_string(f.number) + " " + f.entry);
    return lines;
}

} // namespace tolvik::sim
