#pragma once
// Which folder holds test.ini and logs.txt for a run.
#include <string>

namespace tolvik {

struct SettingsFolderChoice {
    std::string folder; // empty when `error` says why there is none
    std::string error;  // for the person who started the program
};

struct SettingsFolderPlaces {
    std::string requested;     // --folder; empty when not given
    std::string programFolder; // the folder of the program itself
    std::string userFolder;    // the user's data folder for the program (UserDataFolder)
    std::string referenceIni;  // the installed reference test.ini; may not exist
};

// --folder when given (it must be an existing folder); else the program's own
// folder while it is writable, unless it is an installed copy (the reference
// test.ini exists and the program's folder has no test.ini); else the user's
// data folder, made when missing and given a copy of the reference test.ini
// when it has none.
SettingsFolderChoice ChooseSettingsFolder(const SettingsFolderPlaces& places);

// $XDG_DATA_HOME/tolvik, or ~/.local/share/tolvik when XDG_DATA_HOME is unset
// or not absolute; empty when neither variable helps.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

} // namespace tolvik
