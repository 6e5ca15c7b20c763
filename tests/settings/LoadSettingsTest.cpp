/*
 * Checks how LoadSettings reads test.ini from the workstation's program folder into
 * DefaultSettings, together with a report of missing and unreadable keys. Most tests build the
 * file from CompleteSettings through SettingsText, write and load it with LoadFrom, and compare
 * fields. Show renders the fields so that each value's type is part of the comparison. Conversions
 * follow the workstation's decimal separator and keep the design default when a value cannot be
 * read. LoadHostIdentity is checked on the Installation section, and the shipped file must load
 * cleanly with CRLF line ends.
 */
#include "settings/LoadSettings.h"

#include "common/TextNumbers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace tolvik {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// One key=value line of the file, under its section.
struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

// A complete, valid settings file with values that differ from the design defaults.
std::vector<IniEntry> CompleteSettings()
{
    // Entries are grouped by section, because SettingsText writes a header whenever the section
    // differs from the one before.
    return {
        {"DefaultSettings", "PassengersType", "2"},
        {"DefaultSettings", "PassengersSelectAll", "0"},
        {"DefaultSettings", "MultiFormOfPayment", "1"},
        {"DefaultSettings", "FlightsTicketingFareBasis", "YOW"},
        {"DefaultSettings", "FlightsSelectAll", "0"},
        {"DefaultSettings", "Pseudo", "9Z8Y"},
        {"DefaultSettings", "Account", "ACC1"},
        {"DefaultSettings", "NettRemittance", "1"},
        {"DefaultSettings", "ContactType", "3"},
        {"DefaultSettings", "QuoteInUsd", "1"},
        {"DefaultSettings", "QuoteInUsdPrivate", "2"},
        {"DefaultSettings", "QuoteInUsdPublished", "3"},
        {"DefaultSettings", "AlternativeCurrency", "4"},
        {"DefaultSettings", "AlternativeCurrencyPrivate", "5"},
        {"DefaultSettings", "AlternativeCurrencyPublished", "6"},
        {"DefaultSettings", "CommissionRate", "9.25"},
        {"DefaultSettings", "PlatingCarrier", "BA"},
        {"DefaultSettings", "InvoiceFareModifier", "IFM"},
        {"DefaultSettings", "NR", "NRV"},
        {"DefaultSettings", "Endorsement01", "END ONE"},
        {"DefaultSettings", "Endorsement02", "END TWO"},
        {"DefaultSettings", "CD", "CDV"},
        {"DefaultSettings", "VC", "VCV"},
        {"DefaultSettings", "ElectronicTicket", "2"},
        {"DisabledControls", "PassengersType", "True"},
        {"DisabledControls", "PassengersSelectAll", "False"},
        {"DisabledControls", "MultiFormOfPayment", "True"},
        {"DisabledControls", "FlightsTicketingFareBasis", "False"},
        {"DisabledControls", "FlightsSelectAll", "True"},
        {"DisabledControls", "Pseudo", "False"},
        {"DisabledControls", "Account", "True"},
        {"DisabledControls", "NettRemittance", "False"},
        {"DisabledControls", "ContactType", "True"},
        {"DisabledControls", "QuoteInUsd", "False"},
        {"DisabledControls", "AlternativeCurrency", "True"},
        {"DisabledControls", "ForceClearEndorsement", "True"},
        {"CheckedCheckBoxes", "CommissionRate", "1"},
        {"CheckedCheckBoxes", "PlatingCarrier", "2"},
        {"CheckedCheckBoxes", "InvoiceFareModifier", "0"},
        {"CheckedCheckBoxes", "NR", "1"},
        {"CheckedCheckBoxes", "Endorsement01", "2"},
        {"CheckedCheckBoxes", "Endorsement02", "1"},
        {"CheckedCheckBoxes", "CD", "0"},
        {"CheckedCheckBoxes", "VC", "2"},
        {"CheckedCheckBoxes", "ElectronicTicket", "1"},
        {"CheckedCheckBoxes", "ForceClearEndorsement", "2"},
        {"VersionLabel", "Text", "Label Text"},
    };
}

// The file text: `changes` replaces values by "Section/Key"; a key in `removed` is left out.
std::string SettingsText(const std::map<std::string, std::string>& changes = {},
                         const std::vector<std::string>& removed = {}, char separator = '.')
{
    std::string text, section;
    for (const IniEntry& entry : CompleteSettings()) {
        std::string name = entry.section + "/" + entry.key;
        // The header is written before a removed key is skipped, so a section keeps its header
        // even when its keys are left out.
        if (entry.section != section) {
            section = entry.section;
            text += "[" + section + "]\r\n";
        }
        if (std::find(removed.begin(), removed.end(), name) != removed.end())
            continue;
        auto change = changes.find(name);
        std::string value = change != changes.end() ? change->second : entry.value;
        // Only an unchanged rate is adapted: with ',' "9.25" is written as "9,25". A value given
        // in changes is written exactly as given.
        if (change == changes.end() && name == "DefaultSettings/CommissionRate")
            value[1] = separator; // the workstation's own way of writing 9.25
        // Each line ends in CRLF.
        text += entry.key + "=" + value + "\r\n";
    }
    return text;
}

std::unique_ptr<LoadedSettings> LoadFrom(const TempFolder& folder, const std::string& text, char separator = '.')
{
    // Each call rewrites test.ini in the same folder, so one test can load several files in turn.
    Workstation workstation;
    workstation.programFolder = folder.Path();
    workstation.decimalSeparator = separator;
    WriteFileBytes(folder.File("test.ini"), text);
    return std::make_unique<LoadedSettings>(LoadSettings(workstation));
}

TEST(LoadSettings, EveryKeyLandsInItsOwnValue)
{
    TempFolder folder;
    auto loaded = LoadFrom(folder, SettingsText());
    const DefaultSettings& s = loaded->settings;
    // The complete file raises no problems, and the report names the file it read.
    EXPECT_FALSE(loaded->report.HasProblems());
    EXPECT_EQ(loaded->report.filePath, folder.File("test.ini"));

    // The fields are compared in groups of one type, each group as a single vector, so a key read
    // into the wrong field shows as a value out of place.
    EXPECT_EQ(std::vector<int32_t>({s.PassengersType, s.PassengersSelectAll, s.MultiFormOfPayment, s.FlightsSelectAll,
                                    s.NettRemittance, s.ContactType, s.QuoteInUsd, s.QuoteInUsdPrivate,
                                    s.QuoteInUsdPublished, s.AlternativeCurrency, s.AlternativeCurrencyPrivate,
                                    s.AlternativeCurrencyPublished, s.ElectronicTicket}),
              std::vector<int32_t>({2, 0, 1, 0, 1, 3, 1, 2, 3, 4, 5, 6, 2}));
    EXPECT_EQ(std::vector<std::string>({s.FlightsTicketingFareBasis, s.Pseudo, s.Account, s.PlatingCarrier,
                                        s.InvoiceFareModifier, s.NR, s.Endorsement01, s.Endorsement02, s.CD, s.VC,
                                        s.VersionLabelText}),
              std::vector<std::string>(
                  {"YOW", "9Z8Y", "ACC1", "BA", "IFM", "NRV", "END ONE", "END TWO", "CDV", "VCV", "Label Text"}));
    // The rate is read with the workstation's '.' separator, and a rate that was read is not
    // flagged as missing.
    EXPECT_DOUBLE_EQ(s.CommissionRate, 9.25);
    EXPECT_FALSE(s.CommissionRateMissing);
    EXPECT_EQ(std::vector<bool>({s.DisabledPassengersType, s.DisabledPassengersSelectAll, s.DisabledMultiFormOfPayment,
                                 s.DisabledFlightsTicketingFareBasis, s.DisabledFlightsSelectAll, s.DisabledPseudo,
                                 s.DisabledAccount, s.DisabledNettRemittance, s.DisabledContactType,
                                 s.DisabledQuoteInUsd, s.DisabledAlternativeCurrency, s.DisabledForceClearEndorsement}),
              std::vector<bool>({true, false, true, false, true, false, true, false, true, false, true, true}));
    EXPECT_EQ(std::vector<int16_t>({s.CheckedCommissionRate, s.CheckedPlatingCarrier, s.CheckedInvoiceFareModifier,
                                    s.CheckedNR, s.CheckedEndorsement01, s.CheckedEndorsement02, s.CheckedCD,
                                    s.CheckedVC, s.CheckedElectronicTicket, s.CheckedForceClearEndorsement}),
              std::vector<int16_t>({1, 2, 0, 1, 2, 1, 0, 2, 1, 2}));
}

// Each overload names its type, and the overload is chosen by the field's own type, so
// Show(int16_t 2) gives "state 2" where an int32_t would give "int 2".
std::string Show(int32_t v)
{
    return "int " + std::to_string(v);
}
std::string Show(int16_t v)
{
    return "state " + std::to_string(v);
}
std::string Show(bool v)
{
    return v ? "true" : "false";
}
std::string Show(double v)
{
    // Through ShortestNumberText, so 7.50 shows as "number 7.5".
    return "number " + ShortestNumberText(v);
}
std::string Show(const std::string& v)
{
    return "text " + v;
}

struct ConversionCase {
    const char* name;
    const char* key; // "Section/Key"
    std::string text;
    // Used both as the workstation's decimal separator and as the separator written into the
    // unchanged CommissionRate line.
    char separator;
    std::string expected; // Show() of the value; the design default when unreadable
    // True when the key must be listed among the unreadable keys, and no other key may be.
    bool unreadable;
};

// gtest prints a failing case by its name instead of dumping its bytes.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Flags take True or False in any case, or a number, with 0 false and any other number true. Check
// states take 0 to 2 after rounding, so 1.5 gives 2 while 3 and -1 are refused. Text is kept as
// written; empty text is a value, and text longer than 255 characters is cut.
class SettingsConversionTest : public ::testing::TestWithParam<ConversionCase> {};

std::string ShowField(const DefaultSettings& s, const std::string& key)
{
    // Only the keys these cases use are listed; at() throws for any other key, so a case with a
    // new key also needs a row here.
    static const std::map<std::string, std::function<std::string(const DefaultSettings&)>> fields = {
        {"DefaultSettings/PassengersType", [](const DefaultSettings& d) { return Show(d.PassengersType); }},
        {"DefaultSettings/PassengersSelectAll", [](const DefaultSettings& d) { return Show(d.PassengersSelectAll); }},
        {"DefaultSettings/CommissionRate", [](const DefaultSettings& d) { return Show(d.CommissionRate); }},
        {"DefaultSettings/Pseudo", [](const DefaultSettings& d) { return Show(d.Pseudo); }},
        {"DisabledControls/Pseudo", [](const DefaultSettings& d) { return Show(d.DisabledPseudo); }},
        {"CheckedCheckBoxes/VC", [](const DefaultSettings& d) { return Show(d.CheckedVC); }},
        {"VersionLabel/Text", [](const DefaultSettings& d) { return Show(d.VersionLabelText); }},
    };
    return fields.at(key)(s);
}

TEST_P(SettingsConversionTest, ConvertsOrKeepsTheDefault)
{
    TempFolder folder;
    const ConversionCase& c = GetParam();
    // Only the case's key is changed and the rest of the file is complete, so no key may be
    // missing.
    auto loaded = LoadFrom(folder, SettingsText({{c.key, c.text}}, {}, c.separator), c.separator);
    EXPECT_EQ(ShowField(loaded->settings, c.key), c.expected);
    EXPECT_TRUE(loaded->report.missingKeys.empty());
    EXPECT_FALSE(loaded->report.fileMissing);
    // An unreadable value must be reported under exactly its own key.
    if (c.unreadable) {
        EXPECT_EQ(loaded->report.unreadableKeys, std::vector<std::string>{c.key});
    } else {
        EXPECT_TRUE(loaded->report.unreadableKeys.empty());
    }
}

// Three hundred characters: 250 A, then BCDEFGHIJ, then 41 K. Cutting at 255 keeps the A's and
// BCDEF, so the cut point can be seen.
const std::string kText300 = std::string(250, 'A') + "BCDEFGHIJ" + std::string(41, 'K');

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsConversionTest,
    ::testing::Values(
        ConversionCase{"IntegerPlain", "DefaultSettings/PassengersType", "4", '.', "int 4", false},
        ConversionCase{"IntegerHalfDownToEven", "DefaultSettings/PassengersType", "2.5", '.', "int 2", false},
        ConversionCase{"IntegerHalfUpToEven", "DefaultSettings/PassengersType", "3.5", '.', "int 4", false},
        ConversionCase{"IntegerNegativeHalf", "DefaultSettings/PassengersSelectAll", "-2.5", '.', "int -2", false},
        ConversionCase{"IntegerFractionRounds", "DefaultSettings/PassengersType", "2.6", '.', "int 3", false},
        ConversionCase{"IntegerRegionalComma", "DefaultSettings/PassengersType", "2,5", ',', "int 2", false},
        ConversionCase{"IntegerForeignSeparator", "DefaultSettings/PassengersType", "2,5", '.', "int 1", true},
        ConversionCase{"IntegerLargest", "DefaultSettings/PassengersSelectAll", "2147483647", '.', "int 2147483647",
                       false},
        ConversionCase{"IntegerTooLarge", "DefaultSettings/PassengersSelectAll", "2147483648", '.', "int -1", true},
        ConversionCase{"IntegerEmpty", "DefaultSettings/PassengersSelectAll", "", '.', "int -1", true},
        ConversionCase{"IntegerWord", "DefaultSettings/PassengersSelectAll", "one", '.', "int -1", true},
        ConversionCase{"IntegerTrailingText", "DefaultSettings/PassengersSelectAll", "1x", '.', "int -1", true},
        ConversionCase{"NumberPoint", "DefaultSettings/CommissionRate", "7.50", '.', "number 7.5", false},
        ConversionCase{"NumberRegionalComma", "DefaultSettings/CommissionRate", "7,50", ',', "number 7.5", false},
        ConversionCase{"NumberPointOnCommaWorkstation", "DefaultSettings/CommissionRate", "7.50", ',', "number 0",
                       true},
        ConversionCase{"NumberEmpty", "DefaultSettings/CommissionRate", "", '.', "number 0", true},
        ConversionCase{"FlagTrue", "DisabledControls/Pseudo", "True", '.', "true", false},
        ConversionCase{"FlagLowerCase", "DisabledControls/Pseudo", "true", '.', "true", false},
        ConversionCase{"FlagUpperFalse", "DisabledControls/Pseudo", "FALSE", '.', "false", false},
        ConversionCase{"FlagMinusOne", "DisabledControls/Pseudo", "-1", '.', "true", false},
        ConversionCase{"FlagZero", "DisabledControls/Pseudo", "0", '.', "false", false},
        ConversionCase{"FlagOtherNumber", "DisabledControls/Pseudo", "2", '.', "true", false},
        ConversionCase{"FlagWord", "DisabledControls/Pseudo", "yes", '.', "false", true},
        ConversionCase{"FlagEmpty", "DisabledControls/Pseudo", "", '.', "false", true},
        ConversionCase{"CheckStateTicked", "CheckedCheckBoxes/VC", "1", '.', "state 1", false},
        ConversionCase{"CheckStateGreyed", "CheckedCheckBoxes/VC", "2", '.', "state 2", false},
        ConversionCase{"CheckStateHalfToEven", "CheckedCheckBoxes/VC", "1.5", '.', "state 2", false},
        ConversionCase{"CheckStateNoState", "CheckedCheckBoxes/VC", "3", '.', "state 0", true},
        ConversionCase{"CheckStateNegative", "CheckedCheckBoxes/VC", "-1", '.', "state 0", true},
        ConversionCase{"CheckStateEmpty", "CheckedCheckBoxes/VC", "", '.', "state 0", true},
        ConversionCase{"TextAsWritten", "DefaultSettings/Pseudo", "1a2b", '.', "text 1a2b", false},
        ConversionCase{"TextEmptyIsAValue", "VersionLabel/Text", "", '.', "text ", false},
        ConversionCase{"TextCutTo255", "VersionLabel/Text", kText300, '.', "text " + kText300.substr(0, 255), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file saved on Windows in its single-byte code page, and one saved as UTF-8: the same text.
TEST(LoadSettings, SingleByteTextReadsAsTheSameCharacters)
{
    TempFolder folder;
    // The single byte and the UTF-8 form of the same character must load as the same string.
    EXPECT_EQ(LoadFrom(folder, SettingsText({{"DefaultSettings/Account", "\xC5"
                                                                         "BC"}}))
                  ->settings.Account,
              "\u00C5BC");
    EXPECT_EQ(LoadFrom(folder, SettingsText({{"DefaultSettings/Account", "\u00C5BC"}}))->settings.Account, "\u00C5BC");
}

TEST(LoadSettings, CommissionRateStaysMissingUntilARateIsRead)
{
    TempFolder folder;
    // An unreadable rate and a missing rate both leave CommissionRateMissing set, while a rate of
    // 0 was read and clears it.
    auto unreadable = LoadFrom(folder, SettingsText({{"DefaultSettings/CommissionRate", "abc"}}));
    EXPECT_TRUE(unreadable->settings.CommissionRateMissing);
    auto missing = LoadFrom(folder, SettingsText({}, {"DefaultSettings/CommissionRate"}));
    EXPECT_TRUE(missing->settings.CommissionRateMissing);
    auto zero = LoadFrom(folder, SettingsText({{"DefaultSettings/CommissionRate", "0"}}));
    EXPECT_FALSE(zero->settings.CommissionRateMissing);
}

TEST(LoadSettings, MissingKeysKeepTheirDefaultsAndAreReported)
{
    TempFolder folder;
    // ContactType is made unreadable, and three keys from three different sections are removed.
    auto loaded = LoadFrom(folder,
                           SettingsText({{"DefaultSettings/ContactType", "x"}},
                                        {"CheckedCheckBoxes/NR", "DefaultSettings/Pseudo", "VersionLabel/Text"}));
    const DefaultSettings defaults;
    EXPECT_EQ(loaded->settings.Pseudo, defaults.Pseudo);
    EXPECT_EQ(loaded->settings.CheckedNR, defaults.CheckedNR);
    EXPECT_EQ(loaded->settings.ContactType, defaults.ContactType);
    // Keys after a bad or removed key are still read.
    EXPECT_EQ(loaded->settings.NettRemittance, 1); // its neighbours are still read
    // Missing keys are listed in the order of CompleteSettings, not in the order they were
    // removed: Pseudo comes before NR.
    EXPECT_EQ(loaded->report.missingKeys,
              (std::vector<std::string>{"DefaultSettings/Pseudo", "CheckedCheckBoxes/NR", "VersionLabel/Text"}));
    EXPECT_EQ(loaded->report.unreadableKeys, std::vector<std::string>{"DefaultSettings/ContactType"});
    // The message names the file, then lists the missing and the unreadable keys, each group on
    // its own line with commas between keys.
    EXPECT_EQ(DescribeSettingsProblems(loaded->report),
              "Some settings in " + folder.File("test.ini")
                  + " could not be used; their default values apply.\n"
                    "Missing: DefaultSettings/Pseudo, CheckedCheckBoxes/NR, VersionLabel/Text\n"
                    "Not a valid value: DefaultSettings/ContactType");
}

TEST(LoadSettings, MissingFileKeepsAllDefaults)
{
    TempFolder folder;
    Workstation workstation;
    workstation.programFolder = folder.Path();
    // Without test.ini every field keeps its design default. The report flags the file instead of
    // listing keys, and the rate counts as missing.
    const auto [settings, report] = LoadSettings(workstation);
    EXPECT_TRUE(report.fileMissing);
    EXPECT_TRUE(report.missingKeys.empty());
    EXPECT_EQ(settings.PassengersSelectAll, -1);
    EXPECT_EQ(settings.NettRemittance, 3);
    EXPECT_TRUE(settings.CommissionRateMissing);
    EXPECT_EQ(DescribeSettingsProblems(report), "The settings file " + folder.File("test.ini")
                                                    + " was not found or could not be read.\n"
                                                      "The default settings are used.");
}

TEST(LoadSettings, NoProblemsNoMessage)
{
    // An empty report gives an empty message.
    EXPECT_EQ(DescribeSettingsProblems(SettingsReport{}), "");
}

TEST(LoadSettings, SettingsFileSitsInTheProgramFolder)
{
    Workstation workstation;
    workstation.programFolder = "/opt/tolvik";
    // The file name is joined with one slash, whether or not the folder path ends in one.
    EXPECT_EQ(SettingsFilePath(workstation), "/opt/tolvik/test.ini");
    workstation.programFolder = "/opt/tolvik/";
    EXPECT_EQ(SettingsFilePath(workstation), "/opt/tolvik/test.ini");
}

struct IdentityCase {
    const char* name;
    const char* text; // nullptr: no file
    const char* vendorId;
    const char* sourceId;
};

void PrintTo(const IdentityCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(HostIdentityTest, TakesOnlyPlainUpperCaseLetters)
{
    TempFolder folder;
    const IdentityCase& c = GetParam();
    if (c.text)
        WriteFileBytes(folder.File("test.ini"), c.text);
    // Reads the identity from a path directly rather than through a Workstation.
    HostIdentity identity = LoadHostIdentity(folder.File("test.ini"));
    EXPECT_EQ(identity.VendorId, c.vendorId);
    EXPECT_EQ(identity.SourceId, c.sourceId);
}

// ABCD and QWERTY are taken, while five letters, lowercase, digits, markup, accented letters and
// empty values all fall back to VIVO and ZUDIRU. The two values are checked separately, so a valid
// VendorId alone is kept, and section and key names match in any case.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostIdentityTest,
    ::testing::Values(
        IdentityCase{"Valid", "[Installation]\r\nVendorId=ABCD\r\nSourceId=QWERTY\r\n", "ABCD", "QWERTY"},
        IdentityCase{"NoFile", nullptr, "VIVO", "ZUDIRU"},
        IdentityCase{"NoSection", "[Other]\r\nVendorId=ABCD\r\n", "VIVO", "ZUDIRU"},
        IdentityCase{"OnlyVendor", "[installation]\r\nvendorid=ABCD\r\n", "ABCD", "ZUDIRU"},
        IdentityCase{"LowerCase", "[Installation]\r\nVendorId=abcd\r\nSourceId=qwerty\r\n", "VIVO", "ZUDIRU"},
        IdentityCase{"WrongLength", "[Installation]\r\nVendorId=ABCDE\r\nSourceId=QWERT\r\n", "VIVO", "ZUDIRU"},
        IdentityCase{"Digits", "[Installation]\r\nVendorId=AB1D\r\nSourceId=QWE4TY\r\n", "VIVO", "ZUDIRU"},
        IdentityCase{"Markup", "[Installation]\r\nVendorId=A<B>\r\nSourceId=</Ven\r\n", "VIVO", "ZUDIRU"},
        IdentityCase{"Accented", "[Installation]\r\nVendorId=AB\xC3\x89\r\nSourceId=QW\xC3\x89RT\r\n", "VIVO",
                     "ZUDIRU"},
        IdentityCase{"Empty", "[Installation]\r\nVendorId=\r\nSourceId=\r\n", "VIVO", "ZUDIRU"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedSettings, LoadsWithoutProblems)
{
    Workstation workstation;
    // Loads the file from the shipped folder and checks the values it sets.
    workstation.programFolder = TOLVIK_SHIPPED_DIR;
    const auto [settings, report] = LoadSettings(workstation);
    EXPECT_FALSE(report.HasProblems()) << DescribeSettingsProblems(report);
    const DefaultSettings& s = settings;
    EXPECT_EQ(s.PassengersType, 1);
    EXPECT_EQ(s.PassengersSelectAll, 1);
    EXPECT_EQ(s.MultiFormOfPayment, 0);
    EXPECT_EQ(s.FlightsSelectAll, 1);
    EXPECT_EQ(s.Pseudo, "1A2B");
    EXPECT_EQ(s.NettRemittance, 3);
    EXPECT_EQ(s.ContactType, 2);
    EXPECT_DOUBLE_EQ(s.CommissionRate, 7.5);
    EXPECT_FALSE(s.CommissionRateMissing);
    EXPECT_EQ(s.PlatingCarrier, "CX");
    EXPECT_EQ(s.Endorsement01, "NONEND/NONREF");
    EXPECT_EQ(s.ElectronicTicket, 1);
    EXPECT_EQ(s.CheckedCommissionRate, 1);
    EXPECT_EQ(s.CheckedPlatingCarrier, 1);
    EXPECT_EQ(s.CheckedElectronicTicket, 1);
    EXPECT_EQ(s.CheckedEndorsement01, 0);
    EXPECT_EQ(s.VersionLabelText, "Tolvik-Vaza v3.1a");

    HostIdentity identity = LoadHostIdentity(SettingsFilePath(workstation));
    // The shipped identity equals the fallback values VIVO and ZUDIRU.
    EXPECT_EQ(identity.VendorId, "VIVO");
    EXPECT_EQ(identity.SourceId, "ZUDIRU");
}

TEST(HostEndItemTest, IsPlusOrBar)
{
    TempFolder folder;
    // Only | is kept as the end item. Anything else gives +, including an empty value, a doubled
    // bar, another character and a missing key.
    const std::pair<const char*, const char*> cases[] = {
        {"", "+"},
        {"XmlSelectEndItem=|", "|"},
        {"XmlSelectEndItem=+", "+"},
        {"XmlSelectEndItem=&", "+"},
        {"XmlSelectEndItem=||", "+"},
        {"XmlSelectEndItem=", "+"},
    };
    for (const auto& [line, endItem] : cases) {
        // Each case rewrites the file with an Installation section that holds only the line under
        // test.
        WriteFileBytes(folder.File("test.ini"), std::string("[Installation]\r\n") + line + "\r\n");
        EXPECT_EQ(LoadHostIdentity(folder.File("test.ini")).EndItem, endItem) << line;
    }
}

TEST(ShippedSettings, HasWindowsLineEnds)
{
    std::string bytes = ReadFileBytes(std::string(TOLVIK_SHIPPED_DIR) + "/test.ini");
    ASSERT_FALSE(bytes.empty());
    // The file must end in CRLF, and every LF must follow a CR, so no line uses a bare LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
        }
    }
}

} // namespace
} // namespace tolvik
