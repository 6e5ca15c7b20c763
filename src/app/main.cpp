// The program: options, then a scripted session or the agent at the window.
#include "app/AppOptions.h"
#include "app/InteractiveSession.h"
#include "app/ScriptSession.h"
#include "app/XmlSelectModule.h"
#include "booking/OpenBooking.h"
#include "settings/SettingsFolder.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

namespace {

// Written to standard error after a refused argument and to standard output for --help.
constexpr const char* kUsage =
    "usage: tolvik [--host sim|xmlselect|terminal] [--scenario FILE] [--folder DIR] [--script FILE]\n"
    "              [--transcript FILE] [--booking LOCATOR]\n"
    "   or: tolvik --help | --version\n"
    "  --host KIND        sim: the built-in simulated host; xmlselect: the XML Select web service of\n"
    "                     XmlSelectEndpoint and XmlSelectProfile in test.ini; terminal: the terminal\n"
    "                     product's automation objects on this workstation (Windows only).\n"
    "                     Default: terminal on Windows, sim elsewhere\n"
    "  --scenario FILE    simulated host scenario (default: the built-in one; only with --host sim)\n"
    "  --folder DIR       folder of test.ini and logs.txt (default: the program's folder; for an\n"
    "                     installed program $XDG_DATA_HOME/tolvik, by default ~/.local/share/tolvik)\n"
    "  --script FILE      run a scripted agent session instead of the window\n"
    "  --transcript FILE  where a scripted session writes its transcript\n"
    "  --booking LOCATOR  the record locator of the booking to open when the web service's session\n"
    "                     starts with none open, instead of asking for it (only with --host xmlselect)\n"
    "   or: tolvik --store-xmlselect-credentials\n"
    "  asks for the XML Select user and password and stores them in the system keyring\n";

// Null when the arguments are not understood.
std::optional<tolvik::AppOptions> ParseOptions(int argc, char** argv)
{
    // Fields that are not given keep the defaults of AppOptions, and the checks after the loop
    // test those defaults too.
    tolvik::AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        // --help and --version end the parse at once, so later arguments are never looked at:
        // "--help --bogus" prints the usage and exits with 0.
        if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0) {
            options.help = true;
            return options;
        }
        if (std::strcmp(name, "--version") == 0) {
            options.version = true;
            return options;
        }
        // Every other option takes a value. target points at the field that receives it and stays
        // null for an unknown name.
        std::string* target = nullptr;
        if (std::strcmp(name, "--host") == 0)
            target = &options.host;
        else if (std::strcmp(name, "--scenario") == 0)
            target = &options.scenario;
        else if (std::strcmp(name, "--folder") == 0)
            target = &options.folder;
        else if (std::strcmp(name, "--script") == 0)
            target = &options.script;
        else if (std::strcmp(name, "--transcript") == 0)
            target = &options.transcript;
        else if (std::strcmp(name, "--booking") == 0)
            target = &options.booking;
        if (!target) {
            std::cerr << "tolvik: unknown argument " << name << '\n';
            return std::nullopt;
        }
        // The value is whatever argument comes next: "--host --script" stores "--script" as the
        // host, and the host check then refuses it. A repeated option keeps its last value.
        if (i + 1 >= argc) {
            std::cerr << "tolvik: " << name << " needs a value\n";
            return std::nullopt;
        }
        *target = argv[++i];
    }
    // Runs after the loop so that the default host is checked as well as a given one.
    if (options.host != "sim" && options.host != "xmlselect" && options.host != "terminal") {
        std::cerr << "tolvik: --host takes sim, xmlselect or terminal, not " << options.host << '\n';
        return std::nullopt;
    }
    if (options.host == "terminal" && !tolvik::kHasTerminalHost) {
        std::cerr << "tolvik: --host terminal needs the terminal product's automation objects, which only a "
                     "Windows build reaches\n";
        return std::nullopt;
    }
    if (options.host != "sim" && !options.scenario.empty()) {
        std::cerr << "tolvik: --scenario goes with --host sim\n";
        return std::nullopt;
    }
    if (!options.booking.empty()) {
        if (options.host != "xmlselect") {
            std::cerr << "tolvik: --booking goes with --host xmlselect, whose session starts with no booking open\n";
            return std::nullopt;
        }
        // The stored value becomes the upper-cased locator, so "abc123" is kept as "ABC123".
        const std::optional<std::string> locator = tolvik::RecordLocatorOf(options.booking);
        if (!locator) {
            std::cerr << "tolvik: --booking takes a record locator of six letters and digits, not \"" << options.booking
                      << "\"\n";
            return std::nullopt;
        }
        options.booking = *locator;
    }
    return options;
}

// An empty value counts as unset, so DISPLAY set to nothing is treated like no DISPLAY.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Without a display Qt would abort with a terse platform-plugin error; say what is wrong instead.
// A scripted session needs no screen and runs offscreen.
bool PrepareDisplay(const tolvik::AppOptions& options)
{
#if defined(Q_OS_LINUX)
    // If a platform or a display is already named, Qt is left to start as it would.
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
        return true;
    if (!options.script.empty()) {
        // Must happen before QApplication is built in main, because Qt picks its platform when the
        // application object is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    std::cerr << "tolvik: no graphical display is available (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Start it from a desktop session, or on a virtual display: xvfb-run -a tolvik\n"
                 "(xvfb-run is in the Debian package xvfb).\n";
    return false;
#else
    (void)options;
    return true;
#endif
}

// Where test.ini is read and logs.txt written; empty after telling why there is none.
std::string ChooseFolder(const tolvik::AppOptions& options)
{
    // Needs the application object, both for applicationDirPath and for the message box below, so
    // main calls this only after QApplication exists.
    const QString programFolder = QCoreApplication::applicationDirPath();
    tolvik::SettingsFolderPlaces places;
    places.requested = options.folder;
    places.programFolder = programFolder.toStdString();
    places.userFolder = tolvik::UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // The build-time macro is spliced into the literal, so the reference ini is found relative to
    // the program's folder, and cleanPath folds any "../" in it.
    places.referenceIni = QDir::cleanPath(programFolder + QStringLiteral("/" TOLVIK_REFERENCE_INI)).toStdString();
    const tolvik::SettingsFolderChoice choice = tolvik::ChooseSettingsFolder(places);
    if (choice.folder.empty()) {
        std::cerr << "tolvik: " << choice.error << '\n';
        // Started from a desktop menu, nobody reads standard error.
        const QString platform = QGuiApplication::platformName();
        // A box is shown only for a window session on a real platform: scripted, offscreen and
        // minimal runs have nobody to see it.
        if (options.script.empty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            QMessageBox::critical(nullptr, QStringLiteral("Tolvik"), QString::fromStdString(choice.error));
    }
    return choice.folder;
}

} // namespace

int main(int argc, char** argv)
{
    // Recognised only as the sole argument. With anything else beside it, the word reaches
    // ParseOptions and is refused as unknown. QCoreApplication is enough here, because the module
    // loader needs only the program's folder.
    if (argc == 2 && std::strcmp(argv[1], "--store-xmlselect-credentials") == 0) {
        QCoreApplication app(argc, argv);
        std::string error;
        const tolvik::XmlSelectModule* module = tolvik::LoadXmlSelectModule(error);
        if (!module) {
            std::cerr << "tolvik: " << error << '\n';
            return 2;
        }
        // The module's own exit code becomes the program's.
        return module->storeCredentials();
    }

    // Options first: a usage error needs no display.
    std::optional<tolvik::AppOptions> options = ParseOptions(argc, argv);
    // Every refused argument exits with 2, while --help and --version exit with 0.
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kUsage;
        return 0;
    }
    if (options->version) {
        std::cout << "tolvik " TOLVIK_VERSION "\n";
        return 0;
    }

    // A mistyped --folder is said before anything else.
    if (!options->folder.empty()) {
        // Only the requested folder is filled in, so this check looks at that folder alone. It
        // runs before PrepareDisplay, so a bad --folder is reported even with no display.
        // ChooseFolder chooses again later with every place.
        tolvik::SettingsFolderPlaces requested;
        requested.requested = options->folder;
        const tolvik::SettingsFolderChoice choice = tolvik::ChooseSettingsFolder(requested);
        if (choice.folder.empty()) {
            std::cerr << "tolvik: " << choice.error << '\n';
            return 2;
        }
    }

    // On Linux without a display this exits before QApplication is built, which would otherwise
    // abort.
    if (!PrepareDisplay(*options))
        return 2;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvik"));
    // The chosen folder replaces the option, so both sessions get the folder actually in use.
    options->folder = ChooseFolder(*options);
    if (options->folder.empty())
        return 2;

    // A script runs the scripted session, and the window is never shown.
    if (!options->script.empty())
        return tolvik::RunScriptedSession(*options);
    return tolvik::RunInteractiveSession(*options);
}
