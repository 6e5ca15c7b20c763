#pragma once
// Picks the scenario fault, if any, that hits an entry or a request.
#include "sim/Scenario.h"

#include <string>
#include <vector>

namespace tolvik::sim {

class FaultInjector {
public:
    explicit FaultInjector(const std::vector<Fault>& faults);

    // `number` counts the entries (or requests) received so far, this one included.
    // The first matching fault that still fires is used up and returned.
    const Fault* ForEntry(const std::string& entry, int number);
    const Fault* ForRequest(const std::string& kind, int number);

private:
    const Fault* Take(size_t index);

    const std::vector<Fault>& m_faults;
    std::vector<int> m_fired;
};

} // namespace tolvik::sim
