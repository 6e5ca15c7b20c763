/*
 * Reads the XML Select endpoint, profile and per-call time limit from [Installation] of an INI
 * file, turning the limit into milliseconds with a checked fallback.
 */
#include "xmlselect/XmlSelectSettings.h"

#include "settings/clsINI.h"

#include <cctype>

namespace tolvik::xmlselect {

namespace {

int TimeoutSeconds(const std::string& text)
{
    // Over three characters falls back before std::stoi can overflow. "0060" therefore gives the
    // default even though it means 60.
    if (text.empty() || text.size() > 3)
        return kDefaultTimeoutSeconds;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return kDefaultTimeoutSeconds;
    // At most three digits, so stoi cannot throw. "4" is below the minimum and gives 60; "300" is
    // kept.
    const int seconds = std::stoi(text);
    return seconds >= kMinTimeoutSeconds && seconds <= kMaxTimeoutSeconds ? seconds : kDefaultTimeoutSeconds;
}

} // namespace

XmlSelectSettings LoadXmlSelectSettings(const std::string& iniPath)
{
    clsINI objINI;
    const clsINI::ReadingPass onePass(objINI);
    XmlSelectSettings settings;
    settings.endpoint = objINI.ReadFromINI("Installation", "XmlSelectEndpoint", "", iniPath);
    settings.profile = objINI.ReadFromINI("Installation", "XmlSelectProfile", "", iniPath);
    // Seconds become milliseconds, e.g. "90" gives 90000.
    settings.timeoutMs = TimeoutSeconds(objINI.ReadFromINI("Installation", "XmlSelectTimeoutSeconds", "", iniPath))
                         * 1000;
    return settings;
}

} // namespace tolvik::xmlselect
