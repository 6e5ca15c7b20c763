#pragma once
// Where the web-service backend connects: the endpoint URL, the Host Access
// Profile and the time limit of one call, all from test.ini [Installation].
// The user and password are never kept there (see Credentials.h).
#include <string>

namespace tolvik::xmlselect {

// XmlSelectTimeoutSeconds: some displays take up to a minute on the host.
inline constexpr int kDefaultTimeoutSeconds = 60;
inline constexpr int kMinTimeoutSeconds = 5;
inline constexpr int kMaxTimeoutSeconds = 300;

struct XmlSelectSettings {
    std::string endpoint; // XmlSelectEndpoint: https URL (http only to this machine)
    std::string profile;  // XmlSelectProfile: the Host Access Profile name
    // One call, from sending to the complete answer.
    int timeoutMs = kDefaultTimeoutSeconds * 1000;
};

// Reads the keys in one pass. A time limit that is missing, not a whole
// number of seconds or outside 5 to 300 gives the default of 60 seconds, as
// the other [Installation] keys fall back to their defaults without a word.
XmlSelectSettings LoadXmlSelectSettings(const std::string& iniPath);

} // namespace tolvik::xmlselect
