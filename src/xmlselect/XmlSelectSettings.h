#pragma once
// Where the web-service backend connects: the endpoint URL and the Host Access
// Profile, both from test.ini [Installation]. The user and password are never
// kept there (see Credentials.h).
#include <string>

namespace tolvik::xmlselect {

struct XmlSelectSettings {
    std::string endpoint;  // XmlSelectEndpoint: https URL (http only to this machine)
    std::string profile;   // XmlSelectProfile: the Host Access Profile name
    int timeoutMs = 30000; // one call, from sending to the complete answer
};

XmlSelectSettings LoadXmlSelectSettings(const std::string& iniPath);

} // namespace tolvik::xmlselect
