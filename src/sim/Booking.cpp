/*
 * Implements the booking's lookups over the scenario and its store of fares made during a run.
 * Scenario name and segment numbers are held as text and compared through WholeNumber, so a number
 * that is not plain digits is never found or listed. Store gives each fare the next number, and
 * FindFare looks fares up by it. Cancel removes a fare, records its number, and clears the
 * fare-build and multiple-receivable marks that named it.
 */
#include "sim/Booking.h"

#include <algorithm>
#include <cctype>

namespace tolvik::sim {

namespace {

// Accepts only 1 to 6 ASCII digits, so std::stoi cannot throw or overflow: "12" gives 12, while ""
// and "1A" give nullopt.
std::optional<int> WholeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 6
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoi(text);
}

} // namespace

// A segment item for this segment with a non-empty "@" basis wins. Otherwise the fare's
// per-segment basis is used, and failing that the fare's general basis. For example, segment 2
// quoted without "@" and absent from segmentFic yields fare.fic.
std::string StoredFare::FicFor(const PricedType& type, int segNum) const
{
    for (const SegmentItem& s : segments)
        if (s.segNum == segNum && !s.fic.empty())
            return s.fic;
    auto it = type.fare.segmentFic.find(segNum);
    return it != type.fare.segmentFic.end() ? it->second : type.fare.fic;
}

// Codes not listed pass through unchanged, so "XX" stays "XX".
std::string HostPassengerType(const std::string& code)
{
    if (code == "AD")
        return "ADT";
    if (code == "CH")
        return "CNN";
    if (code == "IN")
        return "INF";
    if (code == "SC")
        return "SEA";
    if (code == "CD")
        return "SRC";
    if (code == "ZZ")
        return "YTH";
    return code;
}

const Passenger* Booking::FindPassenger(int absNameNum) const
{
    for (const Passenger& p : m_scenario.passengers)
        if (WholeNumber(p.absNameNum) == absNameNum)
            return &p;
    return nullptr;
}

const SurnameGroup* Booking::SurnameOf(const Passenger& passenger) const
{
    // lnameNum is 1-based, so 1 picks surnames[0]; zero, negative or too-large numbers give
    // nullptr.
    if (passenger.lnameNum < 1 || static_cast<size_t>(passenger.lnameNum) > m_scenario.surnames.size())
        return nullptr;
    return &m_scenario.surnames[static_cast<size_t>(passenger.lnameNum) - 1];
}

const AirSegment* Booking::FindSegment(int segNum) const
{
    // After "XI" no segment is found, which matches AllSegmentNumbers returning an empty list.
    if (itineraryCancelled)
        return nullptr;
    for (const AirSegment& s : m_scenario.segments)
        if (WholeNumber(s.segNum) == segNum)
            return &s;
    return nullptr;
}

std::vector<int> Booking::AllNameNumbers() const
{
    std::vector<int> out;
    for (const Passenger& p : m_scenario.passengers)
        if (auto n = WholeNumber(p.absNameNum))
            out.push_back(*n);
    return out;
}

std::vector<int> Booking::AllSegmentNumbers() const
{
    std::vector<int> out;
    if (itineraryCancelled)
        return out;
    for (const AirSegment& s : m_scenario.segments)
        if (auto n = WholeNumber(s.segNum))
            out.push_back(*n);
    return out;
}

StoredFare& Booking::Store(StoredFare fare)
{
    // The counter only grows, so a number freed by Cancel is never handed out again.
    fare.number = m_nextNumber++;
    m_fares.push_back(std::move(fare));
    // The returned reference points into m_fares and no longer holds once a later push_back
    // reallocates the vector or an erase shifts its elements.
    return m_fares.back();
}

StoredFare* Booking::FindFare(int number)
{
    for (StoredFare& f : m_fares)
        if (f.number == number)
            return &f;
    return nullptr;
}

bool Booking::Cancel(int number)
{
    auto it = std::find_if(m_fares.begin(), m_fares.end(),
                           [number](const StoredFare& f) { return f.number == number; });
    if (it == m_fares.end())
        return false;
    m_fares.erase(it);
    // Cancelled numbers are kept in the order they were cancelled; the host-state dump lists them
    // that way.
    m_cancelled.push_back(number);
    // Comparing an empty optional with an int is false, so an unset fareBuild stays unset.
    if (fareBuild == number)
        fareBuild.reset();
    if (multipleReceivableFare == number)
        multipleReceivableFare.reset();
    return true;
}

} // namespace tolvik::sim
