#pragma once
// The host behind the program's two host objects, as --host chooses it.
#include "app/AppOptions.h"
#include "host/HostObjects.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvik {

struct HostBackend {
    std::shared_ptr<IHostObjectFactory> factory;
    // The `dump host` lines of a scripted session: the simulated host's state,
    // directly or through the loopback service.
    std::function<std::vector<std::string>()> describeHost;
};

// Null factory with `error` set when the backend cannot be made.
HostBackend MakeHostBackend(const AppOptions& options, std::string& error);

} // namespace tolvik
