/*
 * Loads test.ini from the program folder into a DefaultSettings record and reports what could not
 * be used. LoadSettings walks a fixed table that pairs each section and key with a pointer into
 * the record. The pointer's type selects the conversion in StoreValue, which writes only on
 * success, so a missing or unreadable key keeps its default and is listed by name in the report.
 * Text is first brought to UTF-8, reading non-UTF-8 bytes as Latin-1. DescribeSettingsProblems
 * turns the report into a message, and LoadHostIdentity reads the installation identity with
 * strict format checks.
 */
#include "settings/LoadSettings.h"

#include "common/TextNumbers.h"
#include "settings/clsINI.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

namespace tolvik {

namespace {

bool IsUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so 2 bytes. A stray
        // continuation byte such as 0x80 matches none of the patterns and gives 0.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // A sequence cut off by the end of the text also fails, so the whole text is then treated
        // as Latin-1.
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A settings file saved on Windows holds single-byte (ANSI) text; the program
// works in UTF-8. Text that is not UTF-8 is taken as Latin-1.
std::string Utf8SettingText(const std::string& text)
{
    if (IsUtf8(text))
        return text;
    std::string utf8;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // Each high byte becomes two: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// The kind of a value follows from the field it lands in: int32_t integer,
// int16_t check state, double number, bool flag, std::string text.
using SettingTarget = std::variant<int32_t*, int16_t*, double*, bool*, std::string*>;

struct SettingKey {
    const char* section;
    const char* key;
    SettingTarget target;
};

// All 47 keys, in the order they are read.
std::vector<SettingKey> SettingKeys(DefaultSettings& s)
{
    const char* d = "DefaultSettings";
    const char* x = "DisabledControls";
    const char* c = "CheckedCheckBoxes";
    // The pointers refer into `s`, so the table is usable only while that record lives;
    // LoadSettings uses it within a single call.
    return {
        {d, "PassengersType", &s.PassengersType},
        {d, "PassengersSelectAll", &s.PassengersSelectAll},
        {d, "MultiFormOfPayment", &s.MultiFormOfPayment},
        {d, "FlightsTicketingFareBasis", &s.FlightsTicketingFareBasis},
        {d, "FlightsSelectAll", &s.FlightsSelectAll},
        {d, "Pseudo", &s.Pseudo},
        {d, "Account", &s.Account},
        {d, "NettRemittance", &s.NettRemittance},
        {d, "ContactType", &s.ContactType},
        {d, "QuoteInUsd", &s.QuoteInUsd},
        {d, "QuoteInUsdPrivate", &s.QuoteInUsdPrivate},
        {d, "QuoteInUsdPublished", &s.QuoteInUsdPublished},
        {d, "AlternativeCurrency", &s.AlternativeCurrency},
        {d, "AlternativeCurrencyPrivate", &s.AlternativeCurrencyPrivate},
        {d, "AlternativeCurrencyPublished", &s.AlternativeCurrencyPublished},
        {d, "CommissionRate", &s.CommissionRate},
        {d, "PlatingCarrier", &s.PlatingCarrier},
        {d, "InvoiceFareModifier", &s.InvoiceFareModifier},
        {d, "NR", &s.NR},
        {d, "Endorsement01", &s.Endorsement01},
        {d, "Endorsement02", &s.Endorsement02},
        {d, "CD", &s.CD},
        {d, "VC", &s.VC},
        {d, "ElectronicTicket", &s.ElectronicTicket},

        {x, "PassengersType", &s.DisabledPassengersType},
        {x, "PassengersSelectAll", &s.DisabledPassengersSelectAll},
        {x, "MultiFormOfPayment", &s.DisabledMultiFormOfPayment},
        {x, "FlightsTicketingFareBasis", &s.DisabledFlightsTicketingFareBasis},
        {x, "FlightsSelectAll", &s.DisabledFlightsSelectAll},
        {x, "Pseudo", &s.DisabledPseudo},
        {x, "Account", &s.DisabledAccount},
        {x, "NettRemittance", &s.DisabledNettRemittance},
        {x, "ContactType", &s.DisabledContactType},
        {x, "QuoteInUsd", &s.DisabledQuoteInUsd},
        {x, "AlternativeCurrency", &s.DisabledAlternativeCurrency},
        {x, "ForceClearEndorsement", &s.DisabledForceClearEndorsement},

        {c, "CommissionRate", &s.CheckedCommissionRate},
        {c, "PlatingCarrier", &s.CheckedPlatingCarrier},
        {c, "InvoiceFareModifier", &s.CheckedInvoiceFareModifier},
        {c, "NR", &s.CheckedNR},
        {c, "Endorsement01", &s.CheckedEndorsement01},
        {c, "Endorsement02", &s.CheckedEndorsement02},
        {c, "CD", &s.CheckedCD},
        {c, "VC", &s.CheckedVC},
        {c, "ElectronicTicket", &s.CheckedElectronicTicket},
        {c, "ForceClearEndorsement", &s.CheckedForceClearEndorsement},

        {"VersionLabel", "Text", &s.VersionLabelText},
    };
}

// A whole number: the nearest one, halves to the even neighbour.
std::optional<int64_t> WholeNumber(const std::string& text, char decimalSeparator, int64_t lowest, int64_t highest)
{
    std::optional<double> number = ParseNumber(text, decimalSeparator);
    if (!number || std::fabs(*number) > 1e15)
        return std::nullopt;
    // The range is checked after rounding, so "2.4" is accepted as a check state (2) but "2.6"
    // rounds to 3 and is refused.
    int64_t whole = RoundHalfEven(*number);
    if (whole < lowest || whole > highest)
        return std::nullopt;
    return whole;
}

bool EqualsIgnoringCase(const std::string& text, const char* word)
{
    return ToLower(text) == word;
}

// Stores the converted value; false when the text does not convert.
bool StoreValue(const SettingTarget& target, const std::string& text, char decimalSeparator)
{
    if (auto integer = std::get_if<int32_t*>(&target)) {
        std::optional<int64_t> value = WholeNumber(text, decimalSeparator, INT32_MIN, INT32_MAX);
        if (!value)
            return false;
        **integer = static_cast<int32_t>(*value);
    } else if (auto state = std::get_if<int16_t*>(&target)) {
        // 0 unticked, 1 ticked, 2 greyed: anything else is no state a box can take.
        std::optional<int64_t> value = WholeNumber(text, decimalSeparator, 0, 2);
        if (!value)
            return false;
        **state = static_cast<int16_t>(*value);
    } else if (auto number = std::get_if<double*>(&target)) {
        std::optional<double> value = ParseNumber(text, decimalSeparator);
        if (!value)
            return false;
        **number = *value;
    } else if (auto flag = std::get_if<bool*>(&target)) {
        // "TRUE" and "False" match in any case; otherwise any number counts, nonzero as true:
        // "0.0" is false, "2" is true.
        if (EqualsIgnoringCase(text, "true")) {
            **flag = true;
        } else if (EqualsIgnoringCase(text, "false")) {
            **flag = false;
        } else {
            std::optional<double> value = ParseNumber(text, decimalSeparator);
            if (!value)
                return false;
            **flag = *value != 0;
        }
    } else {
        *std::get<std::string*>(target) = text;
    }
    return true;
}

bool IsUpperLetters(const std::string& text, size_t length)
{
    if (text.size() != length)
        return false;
    for (char c : text)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

} // namespace

std::string SettingsFilePath(const Workstation& workstation)
{
    // The file name is fixed; only the folder comes from the workstation.
    return (std::filesystem::path(workstation.programFolder) / "test.ini").string();
}

LoadedSettings LoadSettings(const Workstation& workstation)
{
    LoadedSettings loaded;
    SettingsReport& report = loaded.report;
    DefaultSettings& settings = loaded.settings;
    report.filePath = SettingsFilePath(workstation);

    clsINI objINI;
    const clsINI::ReadingPass onePass(objINI); // one look at the file for all the keys
    std::error_code ec;
    // An absent or unreadable file sets only fileMissing: no key lists are filled, and every field
    // keeps its default.
    if (!std::filesystem::is_regular_file(report.filePath, ec) || !objINI.CanRead(report.filePath)) {
        report.fileMissing = true;
        return loaded;
    }
    for (const SettingKey& setting : SettingKeys(settings)) {
        std::string text = Utf8SettingText(objINI.ReadFromINI(setting.section, setting.key, "", report.filePath));
        std::string name = std::string(setting.section) + "/" + setting.key;
        // An empty value is told apart from an absent key: "Key=" present in the file is converted
        // like any value (a text field becomes empty), while only a truly absent key is listed as
        // missing.
        if (text.empty() && !objINI.KeyExists(setting.section, setting.key, report.filePath)) {
            report.missingKeys.push_back(name);
            continue;
        }
        if (!StoreValue(setting.target, text, workstation.decimalSeparator)) {
            report.unreadableKeys.push_back(name);
            continue;
        }
        // CommissionRate is the one double field, so the flag is cleared only when the rate itself
        // converted.
        if (std::holds_alternative<double*>(setting.target))
            settings.CommissionRateMissing = false;
    }
    return loaded;
}

std::string DescribeSettingsProblems(const SettingsReport& report)
{
    if (!report.HasProblems())
        return "";
    std::string file = report.filePath.empty() ? "test.ini" : report.filePath;
    // A missing file takes precedence: its message replaces the lists of keys.
    if (report.fileMissing)
        return "The settings file " + file
               + " was not found or could not be read.\n"
                 "The default settings are used.";
    std::string text = "Some settings in " + file + " could not be used; their default values apply.";
    if (!report.missingKeys.empty())
        text += "\nMissing: " + JoinNames(report.missingKeys);
    if (!report.unreadableKeys.empty())
        text += "\nNot a valid value: " + JoinNames(report.unreadableKeys);
    return text;
}

HostIdentity LoadHostIdentity(const std::string& iniPath)
{
    HostIdentity identity;
    clsINI objINI;
    // Both go into the XML header of every request: only plain letters pass.
    std::string vendorId = objINI.ReadFromINI("Installation", "VendorId", "", iniPath);
    // Exactly 4 capital ASCII letters: "ABCD" passes, while "abcd" or "ABC1" leave the field at
    // its HostIdentity default; SourceId needs 6.
    if (IsUpperLetters(vendorId, 4))
        identity.VendorId = vendorId;
    std::string sourceId = objINI.ReadFromINI("Installation", "SourceId", "", iniPath);
    if (IsUpperLetters(sourceId, 6))
        identity.SourceId = sourceId;
    // "+" or, with a "standard Windows" keyboard mapping of the profile, "|".
    std::string endItem = objINI.ReadFromINI("Installation", "XmlSelectEndItem", "", iniPath);
    // Any other text, including an empty or absent key, leaves EndItem at its default.
    if (endItem == "+" || endItem == "|")
        identity.EndItem = endItem;
    return identity;
}

} // namespace tolvik
