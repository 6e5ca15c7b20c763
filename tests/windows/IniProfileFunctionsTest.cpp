// clsINI beside the Windows profile functions it stands for: the same files
// read and written by both must give the same values.
#include "settings/clsINI.h"
#include "tests/windows/WindowsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace tolvik {
namespace {

using test::ReadBytes;
using test::WindowsTempFolder;
using test::WriteBytes;

// What a 256-character buffer gets from GetPrivateProfileStringA.
std::string ProfileRead(const char* section, const char* key, const char* defaultValue, const std::string& file)
{
    // The buffer holds 255 characters plus the terminating null, so LongValueCut and
    // LongDefaultCut expect only the first 255 of kLong300.
    char buffer[256] = {};
    const DWORD copied = GetPrivateProfileStringA(section, key, defaultValue, buffer, sizeof buffer, file.c_str());
    // The return value counts the characters copied without the null. Building the string from
    // that count keeps it to exactly what the function wrote, and a count of zero gives an empty
    // string.
    return copied == 0 ? std::string() : std::string(buffer, copied);
}

// The names GetPrivateProfileStringA lists for a section (key null), in order.
std::vector<std::string> ProfileKeys(const std::string& section, const std::string& file)
{
    // With a null key the function fills the buffer with the section's names, each ended by a
    // null, and a second null after the last.
    std::vector<char> buffer(32768);
    const DWORD copied = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    std::vector<std::string> keys;
    // Reads one null-ended name at `at` and skips past it and its null. For "A\0BC\0\0" it takes
    // "A" at 0 and "BC" at 2, then stops at 5; an empty name also stops the loop at the final
    // null.
    for (DWORD at = 0; at < copied;) {
        const std::string key(buffer.data() + at);
        if (key.empty())
            break;
        keys.push_back(key);
        at += static_cast<DWORD>(key.size()) + 1;
    }
    return keys;
}

// 300 characters, more than the 255 a ProfileRead buffer keeps. A cut at 255 leaves all 150 A's
// and 105 B's, so a cut in the wrong place shows in the expected string.
const std::string kLong300 = std::string(150, 'A') + std::string(150, 'B');

// One file layout and one lookup. The content is written byte for byte, then both readers are
// asked for section and key with the given default.
struct ReadCase {
    const char* name;
    std::string content; // "<missing>": no file
    const char* section;
    const char* key;
    const char* defaultValue;
    std::string expected;                      // what both give
    std::optional<std::string> clsIniExpected; // set where clsINI keeps a reading of its own
};

// gtest prints parameters with PrintTo in failure messages; printing only the name keeps long
// contents and raw bytes out of the output.
void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << row.name;
}

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, ClsIniReadsWhatTheProfileFunctionReads)
{
    const ReadCase& row = GetParam();
    WindowsTempFolder folder;
    // Each case reads its own file, named after the row, in a folder that is removed when `folder`
    // goes out of scope.
    const std::string file = folder.File(std::string(row.name) + ".ini");
    // For "<missing>" nothing is written, so both readers look in a file that does not exist and
    // must fall back to the default.
    if (row.content != "<missing>")
        WriteBytes(file, row.content);

    EXPECT_EQ(ProfileRead(row.section, row.key, row.defaultValue, file), row.expected) << "GetPrivateProfileStringA";
    // value_or uses clsIniExpected only where a row sets it. DefaultOnlyBlanks sets "", while the
    // profile function gives " " for a default of three blanks.
    EXPECT_EQ(clsINI().ReadFromINI(row.section, row.key, row.defaultValue, file),
              row.clsIniExpected.value_or(row.expected))
        << "clsINI";
}

// The last argument names each instance after its row, so row names must be unique and usable as
// gtest names, as the letter-only names here are.
INSTANTIATE_TEST_SUITE_P(
    Files, IniRead,
    ::testing::Values(
        ReadCase{"Plain", "[S]\r\nK=v\r\n", "S", "K", "", "v", {}},
        ReadCase{"LfLineEnds", "[S]\nK=v\nL=w\n", "S", "L", "", "w", {}},
        ReadCase{"CommentedOutKey", "; note\r\n[S]\r\n;K=hidden\r\nK=v\r\n", "S", "K", "", "v", {}},
        ReadCase{"CommentedKeyAlone", "[S]\r\n;K=hidden\r\n", "S", "K", "D", "D", {}},
        ReadCase{"SemicolonInValue", "[S]\r\nK=v ; not a comment\r\n", "S", "K", "", "v ; not a comment", {}},
        ReadCase{"BlanksAroundEquals", "[S]\r\n  K  =   v w  \r\n", "S", "K", "", "v w", {}},
        ReadCase{"TabsAroundEquals", "[S]\r\nK\t=\tv\t\r\n", "S", "K", "", "v", {}},
        ReadCase{"BlanksInSectionHeader", "[ S ]\r\nK=v\r\n", "S", "K", "", "v", {}},
        ReadCase{"DoubleQuotes", "[S]\r\nK=\"quoted value \"\r\n", "S", "K", "", "quoted value ", {}},
        ReadCase{"SingleQuotes", "[S]\r\nK='quoted'\r\n", "S", "K", "", "quoted", {}},
        ReadCase{"UnmatchedQuote", "[S]\r\nK=\"open\r\n", "S", "K", "", "\"open", {}},
        ReadCase{"MixedQuotes", "[S]\r\nK=\"mixed'\r\n", "S", "K", "", "\"mixed'", {}},
        ReadCase{"InnerQuotesKept", "[S]\r\nK=a \"b\" c\r\n", "S", "K", "", "a \"b\" c", {}},
        ReadCase{"DuplicateKeyFirstWins", "[S]\r\nK=first\r\nK=second\r\n", "S", "K", "", "first", {}},
        ReadCase{"DuplicateSectionFirstWins",
                 "[S]\r\nK=first\r\n[T]\r\nK=t\r\n[S]\r\nK=second\r\n",
                 "S",
                 "K",
                 "",
                 "first",
                 {}},
        ReadCase{"KeyOnlyInSecondOfDuplicateSections", "[S]\r\nA=1\r\n[S]\r\nK=second\r\n", "S", "K", "D", "D", {}},
        ReadCase{"SectionCase", "[DefaultSettings]\r\nPseudo=1A2B\r\n", "DEFAULTSETTINGS", "pseudo", "", "1A2B", {}},
        ReadCase{"ValueCaseKept", "[S]\r\nK=TrUe\r\n", "s", "k", "", "TrUe", {}},
        ReadCase{"MissingFile", "<missing>", "S", "K", "fallback", "fallback", {}},
        ReadCase{"MissingFileEmptyDefault", "<missing>", "S", "K", "", "", {}},
        ReadCase{"MissingSection", "[T]\r\nK=v\r\n", "S", "K", "fallback", "fallback", {}},
        ReadCase{"MissingKey", "[S]\r\nJ=v\r\n", "S", "K", "fallback", "fallback", {}},
        ReadCase{"EmptyValueIsNotTheDefault", "[S]\r\nK=\r\n", "S", "K", "fallback", "", {}},
        ReadCase{"KeyInNextSectionNotSeen", "[S]\r\n[T]\r\nK=v\r\n", "S", "K", "D", "D", {}},
        ReadCase{"LongValueCut", "[S]\r\nK=" + kLong300 + "\r\n", "S", "K", "", kLong300.substr(0, 255), {}},
        ReadCase{
            "Value255Whole", "[S]\r\nK=" + kLong300.substr(0, 255) + "\r\n", "S", "K", "", kLong300.substr(0, 255), {}},
        ReadCase{"LongDefaultCut", "<missing>", "S", "K", kLong300.c_str(), kLong300.substr(0, 255), {}},
        ReadCase{"Latin1Value", "[S]\r\nK=Z\xFCrich\r\n", "S", "K", "", "Z\xFCrich", {}},
        ReadCase{"LastLineWithoutLineEnd", "[S]\r\nK=v", "S", "K", "", "v", {}},
        ReadCase{"KeyWithoutEquals", "[S]\r\nK\r\n", "S", "K", "D", "D", {}},
        ReadCase{"BlankValue", "[S]\r\nK=   \r\n", "S", "K", "D", "", {}},
        ReadCase{"KeysBeforeAnySection", "K=v\r\n[S]\r\nJ=w\r\n", "S", "K", "D", "D", {}},
        ReadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", "", "v", {}},
        ReadCase{"CrCrLfLineEnds", "[S]\r\r\nK=v\r\r\nL=w\r\r\n", "S", "K", "", "v", {}},
        ReadCase{"CrOnlyLineEnds", "[S]\rK=v\rL=w\r", "S", "L", "D", "w", {}},
        ReadCase{"Utf16ByteOrderMark",
                 std::string("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0v\0\xFC\0\r\0\n\0", 24),
                 "S",
                 "K",
                 "D",
                 "v\xFC",
                 {}},
        ReadCase{"DefaultTrailingBlanks", "<missing>", "S", "K", "fallback  ", "fallback", {}},
        ReadCase{"DefaultTrailingTab", "<missing>", "S", "K", "fallback\t", "fallback\t", {}},
        ReadCase{"DefaultLeadingBlanks", "<missing>", "S", "K", "  fallback", "  fallback", {}},
        // Wine keeps the first blank of a default made of blanks only; the
        // function is documented to remove trailing blanks, and clsINI does.
        ReadCase{"DefaultOnlyBlanks", "<missing>", "S", "K", "   ", " ", ""},
        ReadCase{"DefaultOfPresentKey", "[S]\r\nK=v\r\n", "S", "K", "fallback  ", "v", {}},
        ReadCase{"RequestedNamesWithBlanks", "[S]\r\nK=v\r\n", " S ", " K ", "D", "v", {}},
        ReadCase{"ValueKeepsLaterEquals", "[S]\r\nK=a=b\r\n", "S", "K", "", "a=b", {}},
        ReadCase{"EmptySectionName", "K=v\r\n[S]\r\n", "", "K", "D", "v", {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// The installed settings file: all 47 keys of the four sections read alike.
TEST(IniShippedFile, EveryKeyReadsAlike)
{
    WindowsTempFolder folder;
    const std::string file = folder.File("test.ini");
    // The shipped file is copied into the temporary folder, so the test reads a copy and both
    // readers see the same bytes.
    WriteBytes(file, ReadBytes(TOLVIK_SHIPPED_INI));
    clsINI ini;
    size_t keys = 0;
    // The key list comes from the profile function. clsINI is therefore checked against every key
    // the Windows side finds in these four sections, not against a list kept by hand.
    for (const char* section : {"DefaultSettings", "DisabledControls", "CheckedCheckBoxes", "VersionLabel"}) {
        for (const std::string& key : ProfileKeys(section, file)) {
            ++keys;
            // Both sides use an empty default, so an empty value and a missing key both read as ""
            // here.
            EXPECT_EQ(ini.ReadFromINI(section, key, "", file), ProfileRead(section, key.c_str(), "", file))
                << section << "/" << key;
        }
    }
    // The count keeps the loop from passing without checking anything, for example when the copy
    // failed and every ProfileKeys call returned nothing.
    EXPECT_EQ(keys, 47u);
}

// A change made by each side to copies of one file; both copies then read alike.
struct WriteCase {
    const char* name;
    // "<missing>" means no file is written, as in ReadCase.
    std::string content;
    const char* section;
    const char* key;   // null: the section is deleted
    const char* value; // null: the key is deleted
};

void PrintTo(const WriteCase& row, std::ostream* out)
{
    *out << row.name;
}

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, BothCopiesReadAlike)
{
    const WriteCase& row = GetParam();
    WindowsTempFolder folder;
    // Two files in one folder start from the same content. The profile function changes one and
    // clsINI changes the other.
    const std::string byProfile = folder.File("profile.ini");
    const std::string byClsIni = folder.File("clsini.ini");
    if (row.content != "<missing>") {
        WriteBytes(byProfile, row.content);
        WriteBytes(byClsIni, row.content);
    }
    // If the Windows side fails, there is nothing to compare against, so the test stops here.
    ASSERT_TRUE(WritePrivateProfileStringA(row.section, row.key, row.value, byProfile.c_str()));
    const clsINI ini;
    // The branches follow the meanings of a null key and a null value in
    // WritePrivateProfileStringA, so clsINI makes the same change.
    if (!row.key)
        ini.DeleteSection(row.section, byClsIni);
    else if (!row.value)
        ini.DeleteKey(row.section, row.key, byClsIni);
    else
        ini.WriteToINI(row.section, row.key, row.value, byClsIni);
    // The profile functions keep a copy of the file they wrote; this lets it go.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, byProfile.c_str());

    // S and T are the sections the rows' contents use. row.section is listed as well, so a section
    // added under another name would be checked; a repeated name just compares twice.
    for (const char* section : {"S", "T", row.section}) {
        const std::vector<std::string> keys = ProfileKeys(section, byProfile);
        // Comparing the key lists catches a key added or deleted on one side only. The per-key
        // reads below walk only byProfile's keys and would miss an extra key in byClsIni.
        EXPECT_EQ(ProfileKeys(section, byClsIni), keys) << section;
        for (const std::string& key : keys)
            EXPECT_EQ(ProfileRead(section, key.c_str(), "<none>", byClsIni),
                      ProfileRead(section, key.c_str(), "<none>", byProfile))
                << section << "/" << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IniWrite,
    ::testing::Values(WriteCase{"NewFile", "<missing>", "S", "K", "v"},
                      WriteCase{"NewSection", "[T]\r\nA=1\r\n", "S", "K", "v"},
                      WriteCase{"NewKeyInSection", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", "S", "K", "v"},
                      WriteCase{"ReplacedValue", "[S]\r\nK=old\r\nL=2\r\n", "S", "K", "new"},
                      WriteCase{"ReplacedOtherCase", "[s]\r\nk=old\r\n", "S", "K", "new"},
                      WriteCase{"ValueWithBlanks", "[S]\r\n", "S", "K", "  padded  "},
                      WriteCase{"EmptyValue", "[S]\r\nK=old\r\n", "S", "K", ""},
                      WriteCase{"DeletedKey", "[S]\r\nK=v\r\nL=w\r\n[T]\r\nK=t\r\n", "S", "K", nullptr},
                      WriteCase{"DeletedSection", "[S]\r\nK=v\r\n[T]\r\nK=t\r\n", "S", nullptr, nullptr},
                      WriteCase{"CarriageReturnLineEnds", "[S]\rK=v\r[T]\rK=t\r", "S", "L", "w"},
                      WriteCase{"UnicodeFile", std::string("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\xFC\0\r\0\n\0", 22), "S",
                                "L", "w"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

} // namespace
} // namespace tolvik
