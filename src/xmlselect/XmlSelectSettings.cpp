#include "xmlselect/XmlSelectSettings.h"

#include "settings/clsINI.h"

namespace tolvik::xmlselect {

XmlSelectSettings LoadXmlSelectSettings(const std::string& iniPath)
{
    clsINI objINI;
    XmlSelectSettings settings;
    settings.endpoint = objINI.ReadFromINI("Installation", "XmlSelectEndpoint", "", iniPath);
    settings.profile = objINI.ReadFromINI("Installation", "XmlSelectProfile", "", iniPath);
    return settings;
}

} // namespace tolvik::xmlselect
