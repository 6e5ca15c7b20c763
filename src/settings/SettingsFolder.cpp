#include "settings/SettingsFolder.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace tolvik {

namespace fs = std::filesystem;

namespace {

// Whether a file can be made in `folder` (permission bits alone do not say it
// for a read-only mount or an access list).
bool CanWriteIn(const fs::path& folder)
{
    std::random_device random;
    const fs::path probe = folder / (".tolvik-write-probe-" + std::to_string(random()));
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
    }
    std::error_code ignored;
    fs::remove(probe, ignored);
    return true;
}

// A program installed by the package: the reference test.ini is there and the
// program's folder has none of its own. Even where that folder is writable
// (root), it belongs to the package, not to the user.
bool IsInstalledCopy(const SettingsFolderPlaces& places)
{
    std::error_code ignored;
    return !places.referenceIni.empty() && fs::is_regular_file(places.referenceIni, ignored)
           && !fs::exists(fs::path(places.programFolder) / "test.ini", ignored);
}

SettingsFolderChoice Refused(std::string error)
{
    return SettingsFolderChoice{"", std::move(error)};
}

SettingsFolderChoice UseUserFolder(const SettingsFolderPlaces& places)
{
    if (places.userFolder.empty())
        return Refused("the program's folder " + places.programFolder
                       + " is not writable and no user data folder is known (HOME is not set); give --folder DIR");
    std::error_code error;
    const fs::path folder(places.userFolder);
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        return Refused("cannot make the folder " + places.userFolder + " for test.ini and logs.txt"
                       + (error ? ": " + error.message() : std::string()));
    const fs::path ini = folder / "test.ini";
    if (!fs::exists(ini, error) && !places.referenceIni.empty() && fs::is_regular_file(places.referenceIni, error)) {
        fs::copy_file(places.referenceIni, ini, fs::copy_options::skip_existing, error);
        if (error)
            return Refused("cannot copy " + places.referenceIni + " to " + ini.string() + ": " + error.message());
        // The reference may be read-only; the copy is the user's to edit.
        fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    }
    return SettingsFolderChoice{places.userFolder, ""};
}

} // namespace

SettingsFolderChoice ChooseSettingsFolder(const SettingsFolderPlaces& places)
{
    if (!places.requested.empty()) {
        std::error_code error;
        const fs::file_status status = fs::status(places.requested, error);
        if (!fs::exists(status))
            return Refused("--folder " + places.requested + " does not exist");
        if (!fs::is_directory(status))
            return Refused("--folder " + places.requested + " is not a folder");
        return SettingsFolderChoice{places.requested, ""};
    }
    if (!IsInstalledCopy(places) && CanWriteIn(places.programFolder))
        return SettingsFolderChoice{places.programFolder, ""};
    return UseUserFolder(places);
}

std::string UserDataFolder(const char* xdgDataHome, const char* home)
{
    if (xdgDataHome && xdgDataHome[0] == '/')
        return (fs::path(xdgDataHome) / "tolvik").string();
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "tolvik").string();
    return "";
}

} // namespace tolvik
