#pragma once
// Picks the scenario fault, if any, that hits an entry or a request.
#include "sim/Scenario.h"

#include <functional>
#include <string>
#include <vector>

namespace tolvik::sim {

class FaultInjector {
public:
    explicit FaultInjector(const std::vector<Fault>& faults);

    // `number` counts the entries (or requests) received so far, this one included.
    // The first matching fault past its skip count that still fires is used up
    // and returned. Every matching fault counts the entry towards its skip,
    // also when an earlier fault takes it.
    const Fault* ForEntry(const std::string& entry, int number);
    const Fault* ForRequest(const std::string& kind, int number);

private:
    const Fault* Pick(bool forEntries, const std::function<bool(const Fault&)>& hits);

    const std::vector<Fault>& m_faults;
    std::vector<int> m_matched;
    std::vector<int> m_fired;
};

} // namespace tolvik::sim
