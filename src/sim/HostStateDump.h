#pragma once
// The `dump host` lines of a scripted session: what the simulated host holds
// in the booking after a run, one fact a line, card numbers masked as in the
// transcript. The format is described in docs/scripted-sessions.md.
#include "sim/SimulatedHost.h"

#include <string>
#include <vector>

namespace tolvik::sim {

std::vector<std::string> DescribeHostState(const SimulatedHost& host);

} // namespace tolvik::sim
