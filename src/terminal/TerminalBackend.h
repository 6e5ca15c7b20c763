#pragma once
// The host backend of a Windows workstation: the terminal product's two
// automation objects. Only built for Windows.
#include "host/HostObjects.h"

#include <memory>

namespace tolvik::terminal {

// Creates the terminal object and the structured-data object by their class
// ids, on the calling thread (the window's), which it makes a COM apartment.
std::shared_ptr<IHostObjectFactory> MakeTerminalObjectFactory();

} // namespace tolvik::terminal
