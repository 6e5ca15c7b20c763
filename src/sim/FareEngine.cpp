/*
 * Prices a parsed fare quote against the scenario's fare records and builds an unnumbered stored
 * fare. PriceFareQuote first checks the booking, then resolves and checks names and segments. It
 * then groups names by passenger type, choosing one fare record per type through FindFare and
 * Matches. Any failed check returns the host's refusal text; nothing is stored here.
 */
#include "sim/FareEngine.h"

#include "sim/HostTexts.h"

#include <set>

namespace tolvik::sim {

namespace {

bool Matches(const FareRecord& fare, const FareQuoteEntry& entry, const std::string& type)
{
    if (fare.type != type)
        return false;
    // An empty carrier on either side matches any carrier.
    if (!fare.carrier.empty() && !entry.carrier.empty() && fare.carrier != entry.carrier)
        return false;
    if (entry.pricing == PricingKind::Published)
        return fare.kind == FareKind::Published;
    // Private pricing needs a private fare with the same account; a pseudo or contract left empty
    // on either side matches any value.
    if (fare.kind != FareKind::Private || fare.account != entry.account)
        return false;
    if (!entry.pseudo.empty() && !fare.pseudo.empty() && fare.pseudo != entry.pseudo)
        return false;
    return fare.contract.empty() || entry.contract.empty() || fare.contract == entry.contract;
}

// A fare filed for the entry's currency modifier wins; otherwise the fare
// without a modifier answers.
const FareRecord* FindFare(const std::vector<FareRecord>& fares, const FareQuoteEntry& entry, const std::string& type)
{
    const FareRecord* plain = nullptr;
    for (const FareRecord& fare : fares) {
        if (!Matches(fare, entry, type))
            continue;
        // The first match with the exact modifier returns at once. An entry without a modifier
        // therefore takes the first matching fare filed without one.
        if (fare.modifier == entry.currencyModifier)
            return &fare;
        if (fare.modifier.empty() && !plain)
            plain = &fare;
    }
    return plain;
}

} // namespace

std::variant<StoredFare, std::string> PriceFareQuote(const FareQuoteEntry& entry, const std::string& entryText,
                                                     const Booking& booking)
{
    if (!booking.IsOpen())
        return std::string(kNoBookingFile);
    if (booking.GetScenario().segments.empty() || booking.itineraryCancelled)
        return std::string(kNoItinerary);

    std::vector<NameItem> names = entry.names;
    // With no "P" list every passenger is priced as AD; when a list is given, allNames is false
    // and only the listed names are used.
    if (entry.allNames)
        for (int n : booking.AllNameNumbers())
            names.push_back(NameItem{n, "AD", {}});
    if (names.empty())
        return std::string(kNeedNames);
    std::set<int> seenNames;
    // A name missing from the booking, or given twice as in "FQP1.1" or "FQP1-2.2", refuses the
    // whole quote.
    for (const NameItem& name : names)
        if (!booking.FindPassenger(name.absNameNum) || !seenNames.insert(name.absNameNum).second)
            return std::string(kCheckName);

    StoredFare stored;
    stored.entry = entryText;
    stored.pricing = entry.pricing;
    stored.carrier = entry.carrier;
    // Without "/S", every segment of the booking is quoted with no "@" basis.
    if (entry.allSegments) {
        for (int n : booking.AllSegmentNumbers())
            stored.segments.push_back(SegmentItem{n, {}});
    } else {
        std::set<int> seenSegments;
        for (const SegmentItem& s : entry.segments) {
            if (!booking.FindSegment(s.segNum) || !seenSegments.insert(s.segNum).second)
                return std::string(kCheckSegment);
            stored.segments.push_back(s);
        }
    }

    // Names are grouped by type in first-seen order, and each type's fare is looked up once.
    // "FQP1*CH.2.3*CH" gives CH with names 1 and 3, then AD with name 2.
    for (const NameItem& name : names) {
        PricedType* type = nullptr;
        for (PricedType& t : stored.types)
            if (t.code == name.type)
                type = &t;
        if (!type) {
            const FareRecord* fare = FindFare(booking.GetScenario().fares, entry, name.type);
            if (!fare)
                return std::string(kNoValidFare);
            stored.types.push_back(PricedType{name.type, HostPassengerType(name.type), {}, *fare});
            type = &stored.types.back();
        }
        type->absNameNums.push_back(name.absNameNum);
    }
    // Without "/C" the carrier comes from the first type's fare; types holds at least one entry
    // here because names is not empty.
    if (stored.carrier.empty())
        stored.carrier = stored.types.front().fare.carrier;
    return stored;
}

} // namespace tolvik::sim
