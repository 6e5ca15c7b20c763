/*
 * Tests clsINI, which reads, writes and deletes keys and sections in INI files given by path. The
 * read cases run one sample file through every lookup rule. Each check is repeated on copies with
 * LF, CR and CR CR LF line ends, and on a UTF-16 copy with a byte order mark. The change cases
 * compare the whole file after one write or delete. The failure cases check the IniError fields
 * and that the file is left as it was. The last tests check when one object answers from what it
 * read before, both alone and inside a ReadingPass.
 */
#include "settings/clsINI.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace tolvik {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// The sample holds a line before any section, blanks around names and values, paired, mixed and
// lone quotes, an empty value, a line without an equals sign, a comment, a repeated key and a
// second section whose name differs only in case.
const char* const kSample = "; header comment\r\n"
                            "Orphan=before any section\r\n"
                            "[Main]\r\n"
                            "Plain=ABC\r\n"
                            "  Spaced  =   two words   \r\n"
                            "Double=\"  quoted  \"\r\n"
                            "Single='x'\r\n"
                            "Mixed=\"x'\r\n"
                            "Lone=\"\r\n"
                            "Empty=\r\n"
                            "NoEquals\r\n"
                            "Equals=a=b\r\n"
                            ";Commented=1\r\n"
                            "Twice=first\r\n"
                            "Twice=second\r\n"
                            "\r\n"
                            "[ Other ]\r\n"
                            "OnlyHere=1\r\n"
                            "[main]\r\n"
                            "Later=ignored, the first section of a name counts\r\n";

// One lookup: the section, key and default passed to ReadFromINI and the value it must return,
// with name labelling the case.
struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsAsTheProfileFunctionsDo)
{
    TempFolder folder;
    const ReadCase& c = GetParam();
    std::string file = folder.File("a.ini");
    WriteFileBytes(file, kSample);
    EXPECT_EQ(clsINI().ReadFromINI(c.section, c.key, c.defaultValue, file), c.expected);

    // The same answers from files written other ways: bare LF or CR line ends,
    // CR CR LF (a file converted twice), and Notepad's "Unicode" (UTF-16 with its mark).
    const auto replaced = [](std::string text, const std::string& lineEnd) {
        // The search goes on after the inserted ending. An ending that itself holds CR LF, as CR
        // CR LF does, would otherwise be found and replaced again without end.
        for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += lineEnd.size())
            text.replace(at, 2, lineEnd);
        return text;
    };
    // kSample is plain ASCII, so UTF-16 little-endian is the FF FE mark followed by each byte
    // paired with a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (char byte : std::string(kSample))
        utf16 += std::string{byte, '\0'};
    for (const std::string& variant :
         {replaced(kSample, "\n"), replaced(kSample, "\r"), replaced(kSample, "\r\r\n"), utf16}) {
        WriteFileBytes(file, variant);
        EXPECT_EQ(clsINI().ReadFromINI(c.section, c.key, c.defaultValue, file), c.expected);
    }
}

// Names match regardless of case and after trimming. Values are trimmed unless a matching pair of
// quotes wraps them. An empty value wins over the default. Only the first key and the first
// section of a name count. Lines before any section belong to the empty section name.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest,
                         ::testing::Values(ReadCase{"Plain", "Main", "Plain", "D", "ABC"},
                                           ReadCase{"NamesIgnoreCase", "mAIN", "pLAIN", "D", "ABC"},
                                           ReadCase{"BlanksTrimmed", "Main", "Spaced", "D", "two words"},
                                           ReadCase{"RequestedNamesTrimmed", " Main ", " Plain ", "D", "ABC"},
                                           ReadCase{"DoubleQuotesRemoved", "Main", "Double", "D", "  quoted  "},
                                           ReadCase{"SingleQuotesRemoved", "Main", "Single", "D", "x"},
                                           ReadCase{"UnmatchedQuotesKept", "Main", "Mixed", "D", "\"x'"},
                                           ReadCase{"LoneQuoteKept", "Main", "Lone", "D", "\""},
                                           ReadCase{"EmptyValueIsEmptyNotDefault", "Main", "Empty", "D", ""},
                                           ReadCase{"KeyWithoutEqualsGivesDefault", "Main", "NoEquals", "D", "D"},
                                           ReadCase{"ValueKeepsLaterEquals", "Main", "Equals", "D", "a=b"},
                                           ReadCase{"CommentIsNoKey", "Main", "Commented", "D", "D"},
                                           ReadCase{"SemicolonKeyIsNoKey", "Main", ";Commented", "D", "D"},
                                           ReadCase{"FirstOfTwoKeys", "Main", "Twice", "D", "first"},
                                           ReadCase{"SectionNameTrimmed", "Other", "OnlyHere", "D", "1"},
                                           ReadCase{"KeyOfAnotherSection", "Main", "OnlyHere", "D", "D"},
                                           ReadCase{"SecondSectionOfSameName", "Main", "Later", "D", "D"},
                                           ReadCase{"LineBeforeAnySection", "", "Orphan", "D", "before any section"},
                                           ReadCase{"MissingSection", "Nowhere", "Plain", "D", "D"},
                                           ReadCase{"MissingKeyEmptyDefault", "Main", "Nothing", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniRead, CutsValuesAndDefaultsTo255Characters)
{
    TempFolder folder;
    std::string file = folder.File("long.ini");
    std::string value(300, 'v');
    // The 255th character is marked, so a cut one character early or late shows: the expected
    // result ends in E.
    value[254] = 'E';
    WriteFileBytes(file, "[S]\r\nLong=" + value + "\r\nQuoted=\"" + value + "\"\r\n");
    clsINI ini;
    EXPECT_EQ(ini.ReadFromINI("S", "Long", "", file), value.substr(0, 255));
    // The quoted value comes back as the same first 255 characters, without its opening quote.
    EXPECT_EQ(ini.ReadFromINI("S", "Quoted", "", file), value.substr(0, 255));
    // A long default is cut to 255 characters the same way.
    EXPECT_EQ(ini.ReadFromINI("S", "Missing", value, file), value.substr(0, 255));
}

TEST(IniRead, DefaultLosesItsTrailingBlanks)
{
    TempFolder folder;
    const std::string file = folder.File("a.ini");
    WriteFileBytes(file, kSample);
    clsINI ini;
    EXPECT_EQ(ini.ReadFromINI("Main", "Nothing", "fallback  ", file), "fallback");
    // Only trailing spaces are removed: leading blanks stay, and so does a trailing tab.
    EXPECT_EQ(ini.ReadFromINI("Main", "Nothing", "  fallback\t", file), "  fallback\t");
    // A default made only of spaces becomes empty.
    EXPECT_EQ(ini.ReadFromINI("Main", "Nothing", "   ", file), "");
    EXPECT_EQ(ini.ReadFromINI("Main", "Plain", "fallback  ", file), "ABC");
}

TEST(IniRead, MissingOrUnreadableFileGivesTheDefault)
{
    TempFolder folder;
    clsINI ini;
    EXPECT_EQ(ini.ReadFromINI("S", "K", "Fallback", folder.File("none.ini")), "Fallback");
    EXPECT_EQ(ini.ReadFromINI("S", "K", "", folder.File("none.ini")), "");
    // A folder path is treated like a missing file and gives the default.
    EXPECT_EQ(ini.ReadFromINI("S", "K", "Fallback", folder.Path()), "Fallback"); // a folder, not a file
    EXPECT_FALSE(ini.CanRead(folder.File("none.ini")));
    EXPECT_FALSE(ini.CanRead(folder.Path()));
    // CanRead does not create the file it checks.
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.ini")));
    test::WriteFileBytes(folder.File("empty.ini"), "");
    // An empty file counts as readable.
    EXPECT_TRUE(ini.CanRead(folder.File("empty.ini")));
}

TEST(IniRead, KeyExistsTellsAnEmptyValueFromAMissingKey)
{
    TempFolder folder;
    std::string file = folder.File("a.ini");
    WriteFileBytes(file, kSample);
    clsINI ini;
    // Section and key match regardless of case, and an empty value counts as present.
    EXPECT_TRUE(ini.KeyExists("MAIN", "empty", file));
    EXPECT_FALSE(ini.KeyExists("Main", "Nothing", file));
    EXPECT_FALSE(ini.KeyExists("Main", "NoEquals", file)); // read as missing
    EXPECT_FALSE(ini.KeyExists("Main", "Empty", folder.File("none.ini")));
}

// One change: the file's bytes before, the calls made, and the exact bytes expected after.
struct ChangeCase {
    const char* name;
    const char* before; // nullptr: no file yet
    std::function<void(const clsINI&, const std::string&)> change;
    const char* after; // nullptr: still no file
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(IniChangeTest, ChangesOnlyWhatIsNamed)
{
    TempFolder folder;
    const ChangeCase& c = GetParam();
    std::string file = folder.File("a.ini");
    if (c.before)
        WriteFileBytes(file, c.before);
    // Each case gets a fresh clsINI, so nothing read earlier can supply the answer.
    c.change(clsINI(), file);
    if (c.after) {
        EXPECT_EQ(ReadFileBytes(file), c.after);
    } else {
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// kSmall has a comment before each section, a key written with blanks around the equals sign and a
// blank line between the sections, so the cases show which of these a change keeps.
const char* const kSmall = "; settings\r\n"
                           "[First]\r\n"
                           "One = 1\r\n"
                           "Two=2\r\n"
                           "\r\n"
                           "; about the second\r\n"
                           "[Second]\r\n"
                           "Three=3\r\n";

// The expected files show the write rules. A write rewrites only the named key's line, as
// Key=Value with the key spelling already in the file. A new key goes after the section's last
// key, ahead of blank or comment lines. A new section goes at the end. Every line end is written
// as CR LF. A section delete removes the lines after it up to the next section, and calls that
// change nothing leave the bytes untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniChangeTest,
    ::testing::Values(
        ChangeCase{"WriteCreatesTheFile", nullptr,
                   [](const clsINI& ini, const std::string& f) { ini.WriteToINI("New", "Key", "Value", f); },
                   "[New]\r\nKey=Value\r\n"},
        ChangeCase{"WriteReplacesValueKeepingKeySpelling", kSmall,
                   [](const clsINI& ini, const std::string& f) { ini.WriteToINI("FIRST", "one", "11", f); },
                   "; settings\r\n[First]\r\nOne=11\r\nTwo=2\r\n\r\n; about the second\r\n[Second]\r\nThree=3\r\n"},
        ChangeCase{"WriteAddsKeyAfterTheSectionsLastKey", kSmall,
                   [](const clsINI& ini, const std::string& f) { ini.WriteToINI("First", "Four", "4", f); },
                   "; settings\r\n[First]\r\nOne = 1\r\nTwo=2\r\nFour=4\r\n\r\n; about the second\r\n[Second]\r\n"
                   "Three=3\r\n"},
        ChangeCase{"WriteAddsSectionAtTheEnd", kSmall,
                   [](const clsINI& ini, const std::string& f) { ini.WriteToINI("Third", "Five", "", f); },
                   "; settings\r\n[First]\r\nOne = 1\r\nTwo=2\r\n\r\n; about the second\r\n[Second]\r\nThree=3\r\n"
                   "[Third]\r\nFive=\r\n"},
        ChangeCase{"WriteTurnsBareLineFeedsIntoCrLf", "[S]\nA=1\nB=2",
                   [](const clsINI& ini, const std::string& f) { ini.WriteToINI("S", "B", "3", f); },
                   "[S]\r\nA=1\r\nB=3\r\n"},
        ChangeCase{"DeleteKeyRemovesOnlyItsLine", kSmall,
                   [](const clsINI& ini, const std::string& f) { ini.DeleteKey("first", "TWO", f); },
                   "; settings\r\n[First]\r\nOne = 1\r\n\r\n; about the second\r\n[Second]\r\nThree=3\r\n"},
        ChangeCase{"DeleteMissingKeyChangesNothing", "[S]\nA=1\n",
                   [](const clsINI& ini, const std::string& f) {
                       // Neither the missing key nor the missing section changes the file, so its
                       // bare LF endings stay.
                       ini.DeleteKey("S", "B", f);
                       ini.DeleteKey("T", "A", f);
                   },
                   "[S]\nA=1\n"},
        ChangeCase{"DeleteSectionRemovesItUpToTheNext", kSmall,
                   [](const clsINI& ini, const std::string& f) { ini.DeleteSection("First", f); },
                   "; settings\r\n[Second]\r\nThree=3\r\n"},
        ChangeCase{"DeleteLastSection", kSmall,
                   [](const clsINI& ini, const std::string& f) { ini.DeleteSection("second", f); },
                   "; settings\r\n[First]\r\nOne = 1\r\nTwo=2\r\n\r\n; about the second\r\n"},
        ChangeCase{"DeletesOnAMissingFileCreateNothing", nullptr,
                   [](const clsINI& ini, const std::string& f) {
                       // Deleting from a missing file leaves it missing.
                       ini.DeleteKey("S", "K", f);
                       ini.DeleteSection("S", f);
                   },
                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A "Unicode" file stays one; one holding characters a single byte cannot take
// is not rewritten, as they would be lost.
TEST(IniWrite, AUnicodeFileIsChangedOnlyWithoutLoss)
{
    using namespace std::string_literals;
    TempFolder folder;
    const std::string file = folder.File("a.ini");
    // The file is UTF-16 little-endian with its mark, and A holds a character that fits in one
    // byte.
    WriteFileBytes(file, "\xFF\xFE[\0S\0]\0\r\0\n\0A\0=\0\xFC\0"s);
    clsINI().WriteToINI("S", "B", "2", file);
    // The added key is written in UTF-16 too, and the earlier line is kept byte for byte.
    EXPECT_EQ(ReadFileBytes(file), "\xFF\xFE[\0S\0]\0\r\0\n\0A\0=\0\xFC\0\r\0\n\0B\0=\0"
                                   "2\0\r\0\n\0"s);
    EXPECT_EQ(clsINI().ReadFromINI("S", "A", "", file), "\xFC");

    const std::string euro = "\xFF\xFE[\0S\0]\0\r\0\n\0A\0=\0\xAC\x20"s; // A=U+20AC
    WriteFileBytes(file, euro);
    // A character one byte cannot hold reads back as a question mark.
    EXPECT_EQ(clsINI().ReadFromINI("S", "A", "", file), "?");
    EXPECT_THROW(clsINI().WriteToINI("S", "B", "2", file), IniError);
    EXPECT_EQ(ReadFileBytes(file), euro);
}

TEST(IniWrite, WrittenValuesReadBack)
{
    TempFolder folder;
    std::string file = folder.File("a.ini");
    clsINI ini;
    // Quotes are stored as given and stripped again on read.
    ini.WriteToINI("S", "Quoted", "\"a b\"", file);
    ini.WriteToINI("S", "Plain", "x", file);
    // Lower-case names find the existing section and key, so y replaces x and the spelling Plain
    // is kept.
    ini.WriteToINI("s", "plain", "y", file);
    EXPECT_EQ(ini.ReadFromINI("S", "Quoted", "", file), "a b");
    EXPECT_EQ(ini.ReadFromINI("S", "Plain", "", file), "y");
    // One section and two keys: the differently cased write made no duplicate.
    EXPECT_EQ(ReadFileBytes(file), "[S]\r\nQuoted=\"a b\"\r\nPlain=y\r\n");
}

// A call that must throw, with the number, source and description its IniError must carry.
struct FailureCase {
    const char* name;
    std::function<void(const clsINI&, const TempFolder&)> call;
    int32_t number;
    const char* source;
    const char* description;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(IniFailureTest, RaisesTheMethodsError)
{
    TempFolder folder;
    // Every case starts from this file, and a call aimed at it must be refused before any byte
    // changes.
    WriteFileBytes(folder.File("a.ini"), "[S]\r\nK=1\r\n");
    const FailureCase& c = GetParam();
    try {
        c.call(clsINI(), folder);
        // Reached only if the call returned without throwing.
        FAIL() << "no error raised";
    } catch (const IniError& e) {
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Source(), c.source);
        EXPECT_EQ(e.Description(), c.description);
        // what() gives the same text as Description.
        EXPECT_STREQ(e.what(), c.description);
    }
    // A refused change leaves the file as it was.
    EXPECT_EQ(ReadFileBytes(folder.File("a.ini")), "[S]\r\nK=1\r\n");
}

// The error numbers the tests expect: one for any failed write, one for any failed delete.
constexpr int32_t kWrite = -2147219874;  // 0x8004065E
constexpr int32_t kDelete = -2147219873; // 0x8004065F

// The source text names the method that failed. Writes are refused for a missing parent folder, a
// folder path, a value holding a line break, a key holding an equals sign, and a section name made
// only of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFailureTest,
    ::testing::Values(
        FailureCase{"WriteIntoMissingFolder",
                    [](const clsINI& ini, const TempFolder& f) { ini.WriteToINI("S", "K", "V", f.File("no/a.ini")); },
                    kWrite, "clsINI: WriteToINI", "Unsuccessful Write To INI Procedure"},
        FailureCase{"WriteOntoAFolder",
                    [](const clsINI& ini, const TempFolder& f) { ini.WriteToINI("S", "K", "V", f.Path()); }, kWrite,
                    "clsINI: WriteToINI", "Unsuccessful Write To INI Procedure"},
        FailureCase{"WriteValueWithLineBreak",
                    [](const clsINI& ini, const TempFolder& f) {
                        // A line break in a value could add lines such as a new section, so the
                        // write is refused.
                        ini.WriteToINI("S", "K", "1\r\n[Injected]\r\nX=2", f.File("a.ini"));
                    },
                    kWrite, "clsINI: WriteToINI", "Unsuccessful Write To INI Procedure"},
        FailureCase{"WriteKeyWithEquals",
                    [](const clsINI& ini, const TempFolder& f) { ini.WriteToINI("S", "K=2", "V", f.File("a.ini")); },
                    kWrite, "clsINI: WriteToINI", "Unsuccessful Write To INI Procedure"},
        FailureCase{"WriteEmptySection",
                    [](const clsINI& ini, const TempFolder& f) { ini.WriteToINI(" ", "K", "V", f.File("a.ini")); },
                    kWrite, "clsINI: WriteToINI", "Unsuccessful Write To INI Procedure"},
        FailureCase{"DeleteKeyOnAFolder",
                    [](const clsINI& ini, const TempFolder& f) { ini.DeleteKey("S", "K", f.Path()); }, kDelete,
                    "clsINI: DeleteKey", "Unsuccessful Delete"},
        FailureCase{"DeleteSectionOnAFolder",
                    [](const clsINI& ini, const TempFolder& f) { ini.DeleteSection("S", f.Path()); }, kDelete,
                    "clsINI: DeleteSection", "Unsuccessful Delete"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tolvik

namespace tolvik {
namespace {

TEST(IniRead, OneObjectReadsAFileOnceUntilItChanges)
{
    test::TempFolder folder;
    const std::string file = folder.File("a.ini");
    test::WriteFileBytes(file, "[S]\r\nK=1\r\n");
    // The object is const, yet it keeps what it read from one call to the next.
    const clsINI ini;
    EXPECT_EQ(ini.ReadFromINI("S", "K", "", file), "1");

    // Same size and time of change: the object answers from what it read.
    const auto changed = std::filesystem::last_write_time(file);
    test::WriteFileBytes(file, "[S]\r\nK=2\r\n");
    // Setting the old time back leaves both size and time as before, since K=1 and K=2 have the
    // same length.
    std::filesystem::last_write_time(file, changed);
    EXPECT_EQ(ini.ReadFromINI("S", "K", "", file), "1");
    // A new object has nothing kept, so it reads the disk.
    EXPECT_EQ(clsINI().ReadFromINI("S", "K", "", file), "2");

    // Another size, its own changes, another file: read anew.
    test::WriteFileBytes(file, "[S]\r\nK=33\r\n");
    // The new length makes the object read the file again.
    EXPECT_EQ(ini.ReadFromINI("S", "K", "", file), "33");
    ini.WriteToINI("S", "K", "44", file);
    // The object's own write is seen at once.
    EXPECT_EQ(ini.ReadFromINI("S", "K", "", file), "44");
    ini.DeleteKey("S", "K", file);
    EXPECT_FALSE(ini.KeyExists("S", "K", file));
    test::WriteFileBytes(folder.File("b.ini"), "[S]\r\nK=5\r\n");
    // A different path is read from disk.
    EXPECT_EQ(ini.ReadFromINI("S", "K", "", folder.File("b.ini")), "5");
    std::filesystem::remove(folder.File("b.ini"));
    // A removed file gives the default, not the kept value.
    EXPECT_EQ(ini.ReadFromINI("S", "K", "gone", folder.File("b.ini")), "gone");
}

TEST(IniRead, AReadingPassSeesOneVersionOfTheFile)
{
    test::TempFolder folder;
    const std::string file = folder.File("a.ini");
    test::WriteFileBytes(file, "[S]\r\nK=1\r\n");
    const clsINI ini;
    {
        // While the pass lives, a file already read is not read from disk again, whatever its size
        // or time.
        const clsINI::ReadingPass pass(ini);
        EXPECT_EQ(ini.ReadFromINI("S", "K", "", file), "1");
        test::WriteFileBytes(file, "[S]\r\nK=22\r\nL=3\r\n"); // changed on disk behind the pass
        EXPECT_EQ(ini.ReadFromINI("S", "K", "", file), "1");
        EXPECT_FALSE(ini.KeyExists("S", "L", file));
        ini.WriteToINI("S", "M", "4", file); // the object's own change counts at once
        // After the write, the object answers from the file as it now stands, K=22 included.
        EXPECT_EQ(ini.ReadFromINI("S", "K", "", file), "22");
        EXPECT_EQ(ini.ReadFromINI("S", "M", "", file), "4");
        test::WriteFileBytes(folder.File("b.ini"), "[S]\r\nK=5\r\n"); // another file is read
        EXPECT_EQ(ini.ReadFromINI("S", "K", "", folder.File("b.ini")), "5");
    }
    test::WriteFileBytes(file, "[S]\r\nK=666\r\n");
    EXPECT_EQ(ini.ReadFromINI("S", "K", "", file), "666"); // after the pass, the disk counts again
}

} // namespace
} // namespace tolvik
