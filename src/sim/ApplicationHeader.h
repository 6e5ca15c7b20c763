#pragma once
// The structured-data application header: who is calling. The host answers
// only the installation it knows (the scenario's vendor and source ids).
#include <string>

namespace tolvik::sim {

// True when `header` is an <Application> document whose VendorId and SourceId
// are exactly the installation's. An empty header is not checked: it is how
// callers other than the terminal product's object (tests of the host) ask.
bool ApplicationHeaderAccepted(const std::string& header, const std::string& vendorId, const std::string& sourceId);

} // namespace tolvik::sim
