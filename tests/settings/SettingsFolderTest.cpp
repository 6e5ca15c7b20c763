/*
 * Checks how ChooseSettingsFolder picks the folder for settings files from a SettingsFolderPlaces.
 * A requested folder must exist and be a folder. A writable program folder that holds its own
 * test.ini is kept. Otherwise the user folder is made and seeded once from the reference test.ini.
 * Errors come back as text in the choice, with an empty folder, and UserDataFolder is checked for
 * how it builds the user folder path from a data folder and a home folder.
 */
#include "settings/SettingsFolder.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace tolvik {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// A program folder, a user data folder (not made yet) and a reference test.ini.
struct Places {
    TempFolder root;
    SettingsFolderPlaces places;
    Places()
    {
        fs::create_directories(root.File("program"));
        fs::create_directories(root.File("share"));
        WriteFileBytes(root.File("share/test.ini"), "[VersionLabel]\r\nText=reference\r\n");
        // The reference copy is made read-only, so the later write into the seeded copy shows that
        // the user folder's copy can still be edited.
        fs::permissions(root.File("share/test.ini"), fs::perms::owner_read | fs::perms::group_read);
        places.programFolder = root.File("program");
        // The user folder lies two levels under the root and is not made here, so a test can tell
        // whether ChooseSettingsFolder created it.
        places.userFolder = root.File("data/tolvik");
        places.referenceIni = root.File("share/test.ini");
    }
};

TEST(SettingsFolder, RequestedFolderMustBeAnExistingFolder)
{
    Places p;
    p.places.requested = p.root.File("no-such-folder");
    SettingsFolderChoice choice = ChooseSettingsFolder(p.places);
    EXPECT_EQ(choice.folder, "");
    EXPECT_EQ(choice.error, "--folder " + p.places.requested + " does not exist");

    WriteFileBytes(p.root.File("a-file"), "x");
    p.places.requested = p.root.File("a-file");
    choice = ChooseSettingsFolder(p.places);
    EXPECT_EQ(choice.folder, "");
    EXPECT_EQ(choice.error, "--folder " + p.places.requested + " is not a folder");

    p.places.requested = p.root.File("share");
    choice = ChooseSettingsFolder(p.places);
    EXPECT_EQ(choice.folder, p.places.requested);
    EXPECT_EQ(choice.error, "");
    // A valid requested folder is used as given, and the user folder is left unmade.
    EXPECT_FALSE(fs::exists(p.places.userFolder));
}

TEST(SettingsFolder, BuiltProgramKeepsItsOwnFolder)
{
    Places p;
    WriteFileBytes(p.root.File("program/test.ini"), "[VersionLabel]\r\nText=own\r\n");
    SettingsFolderChoice choice = ChooseSettingsFolder(p.places);
    EXPECT_EQ(choice.folder, p.places.programFolder);
    EXPECT_FALSE(fs::exists(p.places.userFolder));
    // No probe file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(p.places.programFolder), fs::directory_iterator()), 1);
}

TEST(SettingsFolder, InstalledProgramUsesTheUserFolderSeededOnce)
{
    Places p;
    SettingsFolderChoice choice = ChooseSettingsFolder(p.places);
    ASSERT_EQ(choice.error, "");
    EXPECT_EQ(choice.folder, p.places.userFolder);
    EXPECT_EQ(ReadFileBytes(p.places.userFolder + "/test.ini"), "[VersionLabel]\r\nText=reference\r\n");

    // The user's edits stay: the copy is writable and not made again.
    WriteFileBytes(p.places.userFolder + "/test.ini", "[VersionLabel]\r\nText=edited\r\n");
    // The second call finds the copy already there and keeps its edited contents.
    choice = ChooseSettingsFolder(p.places);
    EXPECT_EQ(choice.folder, p.places.userFolder);
    EXPECT_EQ(ReadFileBytes(p.places.userFolder + "/test.ini"), "[VersionLabel]\r\nText=edited\r\n");
}

TEST(SettingsFolder, ReadOnlyProgramFolderUsesTheUserFolder)
{
    // Skipped under root, since owner-only read and execute permissions would not stop root from
    // writing into the folder.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    Places p;
    WriteFileBytes(p.root.File("program/test.ini"), "[VersionLabel]\r\nText=own\r\n");
    fs::permissions(p.places.programFolder, fs::perms::owner_read | fs::perms::owner_exec);
    SettingsFolderChoice choice = ChooseSettingsFolder(p.places);
    // Write permission is restored right after the call, so the temporary folder can still be
    // removed at the end.
    fs::permissions(p.places.programFolder, fs::perms::owner_all);
    EXPECT_EQ(choice.folder, p.places.userFolder);
    EXPECT_TRUE(fs::exists(p.places.userFolder + "/test.ini"));
}

TEST(SettingsFolder, UserFolderThatCannotBeMadeIsRefused)
{
    Places p;
    // A plain file named data sits where the user folder's parent must go, so making data/tolvik
    // fails.
    WriteFileBytes(p.root.File("data"), "a file where the folder would go");
    SettingsFolderChoice choice = ChooseSettingsFolder(p.places);
    EXPECT_EQ(choice.folder, "");
    EXPECT_NE(choice.error.find("cannot make the folder " + p.places.userFolder), std::string::npos) << choice.error;
}

TEST(SettingsFolder, UserDataFolderFollowsXdg)
{
    EXPECT_EQ(UserDataFolder("/x/data", "/home/a"), "/x/data/tolvik");
    // A relative data folder is treated like a missing one, and the home folder's .local/share is
    // used instead.
    EXPECT_EQ(UserDataFolder("relative", "/home/a"), "/home/a/.local/share/tolvik");
    EXPECT_EQ(UserDataFolder(nullptr, "/home/a"), "/home/a/.local/share/tolvik");
    // With neither folder known, no path is built.
    EXPECT_EQ(UserDataFolder("", ""), "");
}

} // namespace
} // namespace tolvik
