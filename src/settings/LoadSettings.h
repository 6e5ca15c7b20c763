#pragma once
#include "agency/AgencyAPI.h"

#include <string>
#include <vector>

namespace tolvik {

struct SettingsReport {
    std::string filePath;                    // the file that was read
    bool fileMissing = false;                // missing or not readable: every value keeps its default
    std::vector<std::string> missingKeys;    // "Section/Key"
    std::vector<std::string> unreadableKeys; // "Section/Key" whose value did not convert
    bool HasProblems() const { return fileMissing || !missingKeys.empty() || !unreadableKeys.empty(); }
};

// The path of test.ini in the program's folder.
std::string SettingsFilePath(const AgencyAPI& api);

// Reads all 47 keys into api.settings; problems fall back to the design defaults.
SettingsReport LoadSettings(AgencyAPI& api);

// The one message telling the agent what fell back to the defaults ("" when nothing did).
std::string DescribeSettingsProblems(const SettingsReport& report);

// VendorId, SourceId and XmlSelectEndItem of the installation, from test.ini
// (defaults when missing or not of their form).
HostIdentity LoadHostIdentity(const std::string& iniPath);

} // namespace tolvik
