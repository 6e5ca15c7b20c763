#pragma once
// The simulated host's built-in scenario, read once for a whole fuzzing run;
// the targets give every input a fresh host of it.
#include "fuzz/FuzzSupport.h"
#include "sim/Scenario.h"

#include <optional>
#include <string>

namespace tolvik::fuzz {

inline const sim::Scenario& DefaultScenario()
{
    static const sim::Scenario scenario = [] {
        std::string error;
        std::optional<sim::Scenario> parsed = sim::ParseScenario(sim::DefaultScenarioText(), "default", error);
        FUZZ_CHECK(parsed);
        return *parsed;
    }();
    return scenario;
}

} // namespace tolvik::fuzz
