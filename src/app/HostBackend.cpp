/*
 * Chooses the backend by options.host: "terminal" only in Windows builds, "xmlselect" through the
 * separately loaded module, and any other name the simulated host of options.scenario. In the
 * simulated case describeHost is set here; in the others it is left to the other factories.
 */
#include "app/HostBackend.h"

#include "app/XmlSelectModule.h"

#include "sim/HostStateDump.h"
#include "sim/SimulatedHost.h"

#if defined(_WIN32)
#include "terminal/TerminalBackend.h"
#endif

namespace tolvik {

HostBackend MakeHostBackend(const AppOptions& options, std::string& error)
{
    HostBackend backend;
#if defined(_WIN32)
    if (options.host == "terminal") {
        backend.factory = terminal::MakeTerminalObjectFactory();
        return backend;
    }
#endif
    if (options.host == "xmlselect") {
        const XmlSelectModule* module = LoadXmlSelectModule(error);
        // When the module cannot be loaded, the empty backend is returned with `error` as
        // LoadXmlSelectModule set it.
        return module ? module->makeBackend(options.folder) : backend;
    }
    std::shared_ptr<sim::SimulatedHost> host = sim::MakeSimulatedHost(options.scenario, error);
    if (!host)
        return backend;
    backend.factory = sim::AsFactory(host);
    // The lambda keeps its own shared_ptr, so the host lives as long as describeHost does.
    backend.describeHost = [host] { return sim::DescribeHostState(*host); };
    return backend;
}

} // namespace tolvik
