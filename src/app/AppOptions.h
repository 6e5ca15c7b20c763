#pragma once
#include <string>

namespace tolvik {

struct AppOptions {
    std::string host = "sim"; // --host sim|xmlselect: the simulated host or the XML Select web service
    std::string scenario;     // --scenario FILE; empty: the built-in default scenario
    std::string folder;       // --folder DIR; empty: see ChooseSettingsFolder
    std::string script;       // --script FILE: scripted agent session
    std::string transcript;   // --transcript FILE
    bool help = false;        // --help: the usage, nothing else
    bool version = false;     // --version: the version, nothing else
};

} // namespace tolvik
