// The entry of the XML Select module: the backend and the credentials command.
#include "app/XmlSelectModule.h"

#include "app/xmlselect_module/StoreCredentials.h"
#include "xmlselect/RehearsalHostState.h"
#include "xmlselect/XmlSelectObjects.h"

#include <filesystem>
#include <memory>

namespace tolvik {

namespace {

HostBackend MakeXmlSelectBackend(const std::string& folder)
{
    const std::string iniPath = (std::filesystem::path(folder) / "test.ini").string();
    const xmlselect::XmlSelectSettings settings = xmlselect::LoadXmlSelectSettings(iniPath);
    HostBackend backend;
    // Problems with the settings or the credentials show at the sign-on entry.
    backend.factory = std::make_shared<xmlselect::XmlSelectObjectFactory>(
        settings, &xmlselect::ReadCredentialsFromKeyringOrEnvironment);
    backend.describeHost = [settings] {
        return xmlselect::FetchRehearsalHostState(settings, xmlselect::ReadCredentialsFromKeyringOrEnvironment());
    };
    return backend;
}

constexpr XmlSelectModule kModule{kXmlSelectModuleVersion, &MakeXmlSelectBackend, &StoreXmlSelectCredentials};

} // namespace

} // namespace tolvik

extern "C" __attribute__((visibility("default"))) const tolvik::XmlSelectModule* tolvik_xmlselect_module()
{
    return &tolvik::kModule;
}
