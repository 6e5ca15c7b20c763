#pragma once
#include "common/Workstation.h"
#include "host/HostLink.h"
#include "settings/DefaultSettings.h"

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

// The settings read and what fell back to the defaults.
struct LoadedSettings {
    DefaultSettings settings;
    SettingsReport report;
};

// The path of test.ini in the workstation's program folder.
std::string SettingsFilePath(const Workstation& workstation);

// Reads all 47 keys of the workstation's test.ini, numbers in its regional
// notation; problems fall back to the design defaults.
LoadedSettings LoadSettings(const Workstation& workstation);

// The one message telling the agent what fell back to the defaults ("" when nothing did).
std::string DescribeSettingsProblems(const SettingsReport& report);

// VendorId, SourceId and XmlSelectEndItem of the installation, from test.ini
// (defaults when missing or not of their form).
HostIdentity LoadHostIdentity(const std::string& iniPath);

} // namespace tolvik
