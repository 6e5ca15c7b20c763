#include "sim/Faults.h"

#include "sim/EntryParser.h"

namespace tolvik::sim {

FaultInjector::FaultInjector(const std::vector<Fault>& faults) : m_faults(faults), m_fired(faults.size(), 0) {}

const Fault* FaultInjector::Take(size_t index)
{
    const Fault& fault = m_faults[index];
    if (fault.times >= 0 && m_fired[index] >= fault.times)
        return nullptr;
    ++m_fired[index];
    return &fault;
}

const Fault* FaultInjector::ForEntry(const std::string& entry, int number)
{
    for (size_t i = 0; i < m_faults.size(); ++i) {
        const Fault& f = m_faults[i];
        if (!f.ForEntries())
            continue;
        bool hit = (!f.entryExact.empty() && entry == f.entryExact)
                   || (!f.entryPrefix.empty() && entry.compare(0, f.entryPrefix.size(), f.entryPrefix) == 0)
                   || (!f.entryPattern.empty() && WildcardMatch(f.entryPattern, entry)) || (f.entryNumber > 0 && f.entryNumber == number);
        if (hit)
            if (const Fault* fault = Take(i))
                return fault;
    }
    return nullptr;
}

const Fault* FaultInjector::ForRequest(const std::string& kind, int number)
{
    for (size_t i = 0; i < m_faults.size(); ++i) {
        const Fault& f = m_faults[i];
        if (f.ForEntries())
            continue;
        bool hit = (f.requestKind == "any" || f.requestKind == kind) || (f.requestNumber > 0 && f.requestNumber == number);
        if (!f.requestKind.empty() || f.requestNumber > 0)
            if (hit)
                if (const Fault* fault = Take(i))
                    return fault;
    }
    return nullptr;
}

} // namespace tolvik::sim
