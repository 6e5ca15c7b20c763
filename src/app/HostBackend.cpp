#include "app/HostBackend.h"

#include "sim/HostStateDump.h"
#include "sim/SimulatedHost.h"
#include "xmlselect/RehearsalHostState.h"
#include "xmlselect/XmlSelectObjects.h"

#include <filesystem>

namespace tolvik {

HostBackend MakeHostBackend(const AppOptions& options, std::string& error)
{
    HostBackend backend;
    if (options.host == "xmlselect") {
        const std::string iniPath = (std::filesystem::path(options.folder) / "test.ini").string();
        const xmlselect::XmlSelectSettings settings = xmlselect::LoadXmlSelectSettings(iniPath);
        // Problems with the settings or the credentials show at the sign-on entry.
        backend.factory = std::make_shared<xmlselect::XmlSelectObjectFactory>(
            settings, &xmlselect::ReadCredentialsFromKeyringOrEnvironment);
        backend.describeHost = [settings] {
            return xmlselect::FetchRehearsalHostState(settings, xmlselect::ReadCredentialsFromKeyringOrEnvironment());
        };
        return backend;
    }
    std::shared_ptr<sim::SimulatedHost> host = sim::MakeSimulatedHost(options.scenario, error);
    if (!host)
        return backend;
    backend.factory = sim::AsFactory(host);
    backend.describeHost = [host] { return sim::DescribeHostState(*host); };
    return backend;
}

} // namespace tolvik
