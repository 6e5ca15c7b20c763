#pragma once
// For rehearsals against the loopback service (tolvik-simservice): the
// simulated host's state as a scripted session's `dump host` shows it.
#include "xmlselect/Credentials.h"
#include "xmlselect/XmlSelectSettings.h"

#include <string>
#include <vector>

namespace tolvik::xmlselect {

// Where the loopback service shows it.
inline constexpr const char* kRehearsalHostStatePath = "/tolvik-sim/host-state";

// Throws HostCallError when the endpoint is not the loopback service or cannot be reached.
std::vector<std::string> FetchRehearsalHostState(const XmlSelectSettings& settings, const Credentials& credentials);

} // namespace tolvik::xmlselect
