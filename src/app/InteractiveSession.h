#pragma once
#include "app/AppOptions.h"

namespace tolvik {

// The agent at the window, against the simulated host of options.scenario
// (a QApplication exists already); returns the exit code.
int RunInteractiveSession(const AppOptions& options);

} // namespace tolvik
