#pragma once
#include <string>

namespace tolvik {

// The host a run talks to unless --host names another: on Windows the terminal
// product beside the tool, elsewhere the simulated host.
#if defined(_WIN32)
inline constexpr const char* kDefaultHost = "terminal";
#else
inline constexpr const char* kDefaultHost = "sim";
#endif

// Whether this build can reach the terminal product's automation objects.
#if defined(_WIN32)
inline constexpr bool kHasTerminalHost = true;
#else
inline constexpr bool kHasTerminalHost = false;
#endif

struct AppOptions {
    // --host sim|xmlselect|terminal: the simulated host, the XML Select web
    // service, or the terminal product's automation objects (Windows)
    std::string host = kDefaultHost;
    std::string scenario;   // --scenario FILE; empty: the built-in default scenario
    std::string folder;     // --folder DIR; empty: see ChooseSettingsFolder
    std::string script;     // --script FILE: scripted agent session
    std::string transcript; // --transcript FILE
    // --booking LOCATOR: with --host xmlselect, the booking to open when the
    // session starts with none open (validated and upper-cased); empty: ask
    std::string booking;
    bool help = false;    // --help: the usage, nothing else
    bool version = false; // --version: the version, nothing else
};

} // namespace tolvik
