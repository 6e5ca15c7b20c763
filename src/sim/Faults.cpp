#include "sim/Faults.h"

#include "sim/EntryParser.h"

namespace tolvik::sim {

// Decides which scripted fault fires for an entry or a request, counting per fault how often it
// matched and how often it fired. Both counters are indexed like the fault list. The injector
// keeps a reference to that list, so the faults must outlive it.
FaultInjector::FaultInjector(const std::vector<Fault>& faults)
    : m_faults(faults), m_matched(faults.size(), 0), m_fired(faults.size(), 0)
{
}

const Fault* FaultInjector::Pick(bool forEntries, const std::function<bool(const Fault&)>& hits)
{
    const Fault* chosen = nullptr;
    for (size_t i = 0; i < m_faults.size(); ++i) {
        const Fault& f = m_faults[i];
        if (f.ForEntries() != forEntries || !hits(f))
            continue;
        ++m_matched[i];
        // skip counts matches, not firings: with skip 2 the third match is the first to fire. A
        // negative times means no limit. Once a fault has been chosen, later faults still count
        // the match without firing.
        if (chosen || m_matched[i] <= f.skip || (f.times >= 0 && m_fired[i] >= f.times))
            continue;
        ++m_fired[i];
        chosen = &f;
    }
    return chosen;
}

const Fault* FaultInjector::ForEntry(const std::string& entry, int number)
{
    return Pick(true, [&](const Fault& f) {
        return (!f.entryExact.empty() && entry == f.entryExact)
               || (!f.entryPrefix.empty() && entry.compare(0, f.entryPrefix.size(), f.entryPrefix) == 0)
               || (!f.entryPattern.empty() && WildcardMatch(f.entryPattern, entry))
               || (f.entryNumber > 0 && f.entryNumber == number);
    });
}

const Fault* FaultInjector::ForRequest(const std::string& kind, int number)
{
    return Pick(false, [&](const Fault& f) {
        // "any" hits every request kind, and a positive requestNumber hits that one request
        // regardless of kind.
        return (!f.requestKind.empty() && (f.requestKind == "any" || f.requestKind == kind))
               || (f.requestNumber > 0 && f.requestNumber == number);
    });
}

} // namespace tolvik::sim
