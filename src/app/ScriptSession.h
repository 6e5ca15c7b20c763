#pragma once
#include "app/AppOptions.h"

namespace tolvik {

// Runs a scripted agent session (a QApplication exists already); returns the exit code.
int RunScriptedSession(const AppOptions& options);

} // namespace tolvik
