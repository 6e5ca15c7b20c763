#pragma once
// The XML Select backend is a module of its own (tolvik-xmlselect.so beside the
// program), loaded only when it is asked for: its libraries (Qt Network, the
// keyring, Kerberos) would otherwise load, and cost, at every start.
#include "app/HostBackend.h"

#include <string>

namespace tolvik {

struct XmlSelectModule {
    int version;
    // The backend for the test.ini in `folder`.
    HostBackend (*makeBackend)(const std::string& folder);
    // tolvik --store-xmlselect-credentials; returns the exit code.
    int (*storeCredentials)();
};

inline constexpr int kXmlSelectModuleVersion = 1;
inline constexpr const char* kXmlSelectModuleEntry = "tolvik_xmlselect_module";

// The module beside the program, loaded once; null with `error` set when it
// cannot be loaded or is not of this program's version.
const XmlSelectModule* LoadXmlSelectModule(std::string& error);

} // namespace tolvik
