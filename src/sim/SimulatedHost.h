#pragma once
// The built-in simulated Galileo host: entry point used by the program.
#include "host/HostObjects.h"

#include <memory>
#include <string>

namespace tolvik::sim {

class SimulatedHost;

// Loads the scenario at `path` (the built-in default scenario when `path` is
// empty) and builds the host. On failure returns nullptr and sets `error`.
std::shared_ptr<SimulatedHost> MakeSimulatedHost(const std::string& path, std::string& error);

// The host as the factory of its two objects.
std::shared_ptr<IHostObjectFactory> AsFactory(const std::shared_ptr<SimulatedHost>& host);

} // namespace tolvik::sim
