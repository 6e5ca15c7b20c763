#pragma once
// The default settings read from test.ini at start-up. A section of the module
// state AgencyAPI.
#include "settings/DefaultSettings.h"

namespace tolvik {

struct SettingsState {
    DefaultSettings settings;
};

} // namespace tolvik
