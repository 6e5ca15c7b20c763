// Hostile input to the text-cutting and entry-building routines and to the
// INI reader: random receivable entries, random tab selections whose lists
// do not match the tables, and INI files of random bytes.
#include "quote/FareQuoteCommand.h"
#include "quote/StoredFareHousekeeping.h"
#include "settings/clsINI.h"
#include "tests/quote/QuoteTestSupport.h"
#include "tests/robustness/RobustnessSupport.h"
#include "tests/support/TempFolder.h"

namespace tolvik::test {
namespace {

// Joins a count drawn below most + 1 of pieces, each a random character one time in six and
// otherwise one of parts, so entries mix the receivable markers in odd orders.
std::string Pieces(Rng& rng, const std::vector<std::string>& parts, size_t most)
{
    std::string text;
    for (size_t n = rng.Below(most + 1); n > 0; --n)
        text += rng.OneIn(6) ? std::string(1, RandomChar(rng)) : rng.Pick(parts);
    return text;
}

// A fixed seed makes each run draw the same entries, and the loop stops at the first failure so
// one fault does not flood the output. ExpectNoEscape gets the routine's name and the entry for
// its report.
TEST(InputRobustness, ReceivablePiecesEndAndStayInsideTheEntry)
{
    const std::vector<std::string> parts = {"*MR", "/F;", "/F", ";", " ",  "  ",   "CASH",
                                            "CK",  "1",   "/",  "*", "\t", "\r\n", "F;"};
    Rng rng(31337);
    for (int i = 0; i < 2000 && !::testing::Test::HasFailure(); ++i) {
        // One entry in three lacks the *MR head, so entries that are not receivables are mixed in.
        const std::string entry = (rng.OneIn(3) ? "" : "*MR") + Pieces(rng, parts, 12);
        ExpectNoEscape(
            [&] {
                AgencyAPI api;
                if (entry.rfind("*MR", 0) == 0 && rng.OneIn(4))
                    api.strReceivableRest = "/F;LEFT OVER"; // a new entry replaces what an earlier one left
                std::string piece = NextReceivablePiece(api, entry);
                // total sums the lengths of all pieces. Since each piece is cut from the entry,
                // the total may not exceed the entry's length, which also catches the preset rest
                // leaking into the pieces.
                size_t total = piece.size();
                // Each later call takes at least the three characters of "/F;", so this many calls must end it.
                int calls = 0;
                // The call limit keeps a routine that never returns an empty piece from looping
                // forever; the check after the loop then reports it.
                while (!piece.empty() && calls <= static_cast<int>(entry.size()) + 2) {
                    piece = NextReceivablePiece(api, "");
                    ++calls;
                    total += piece.size();
                    if (!piece.empty()) {
                        // Every piece after the first must start with /F;.
                        EXPECT_EQ(piece.rfind("/F;", 0), 0u) << Show(piece) << " from " << Show(entry);
                    }
                }
                EXPECT_TRUE(piece.empty()) << "no end after " << calls << " calls for " << Show(entry);
                EXPECT_LE(total, entry.size()) << "pieces longer than the entry " << Show(entry);
            },
            "NextReceivablePiece", entry);
    }
}

// Besides the shared codes, the list holds empty, partial, odd-spaced and non-ASCII texts, so type
// matching meets codes it does not know.
const std::vector<std::string> kCodes = {
    kAD, kCH, kIN, kSC, kCD, kZZ, "", "C", "CH", "SC - ", "\xC3\xA9X - odd", "AD - Adult"};
// Field texts include blanks, a tab, padded text, non-ASCII bytes and a 100-character run.
const std::vector<std::string> kFieldTexts = {
    "", " ", "1A2B", "ABCD", "CX", "YEE6M", " YEE6M ", "12", "\t", "\xE2\x82\xAC", std::string(100, 'Z')};

// One draw in three comes from HostileTexts, the rest from kFieldTexts.
std::string FieldText(Rng& rng)
{
    return rng.OneIn(3) ? rng.Pick(HostileTexts()) : rng.Pick(kFieldTexts);
}

int16_t CheckState(Rng& rng)
{
    // States include -1 and 32767 besides 0, 1 and 2, so the command builder meets every kind of
    // short value.
    static const std::vector<int16_t> states = {0, 1, 2, -1, 32767};
    return rng.Pick(states);
}

// FormatFareQuoteCommand is fed tables and tick lists of independent random sizes, plus random
// quote settings. Its output must be empty, the no-match marker, or an entry starting with FQP.
TEST(InputRobustness, FareQuoteCommandFromRandomSelections)
{
    Rng rng(55);
    for (int i = 0; i < 2000 && !::testing::Test::HasFailure(); ++i) {
        QuoteHarness h;
        std::ostringstream input;
        // Table rows and list rows are drawn separately so their counts differ.
        for (size_t r = rng.Below(5); r > 0; --r) {
            const int row = h.api.arrNames.AddRow();
            h.api.arrNames.at(3, row) = FieldText(rng);
        }
        for (size_t r = rng.Below(5); r > 0; --r) {
            const int row = h.api.arrFlights.AddRow();
            h.api.arrFlights.at(1, row) = FieldText(rng);
        }
        // Two name rows in three are ticked, each with a random type code.
        for (size_t r = rng.Below(6); r > 0; --r)
            h.selection.names.rows.push_back({!rng.OneIn(3), rng.Pick(kCodes)});
        for (size_t r = rng.Below(6); r > 0; --r)
            h.selection.flights.rows.push_back({!rng.OneIn(3), FieldText(rng)});
        QuoteTabView& q = h.selection.quote;
        h.selection.names.scnn = FieldText(rng);
        h.selection.names.fmrYes = rng.OneIn(2);
        q.pseudo = FieldText(rng);
        q.account = FieldText(rng);
        q.contract01 = rng.OneIn(3);
        q.contract02 = rng.OneIn(3);
        q.contract03 = rng.OneIn(3);
        q.quoteInUsd = CheckState(rng);
        q.quoteInUsdPrivate = CheckState(rng);
        q.quoteInUsdPublished = CheckState(rng);
        q.alternativeCurrency = CheckState(rng);
        q.alternativeCurrencyPrivate = CheckState(rng);
        q.alternativeCurrencyPublished = CheckState(rng);
        TicketModifiersView& m = q.ticketModifiers;
        for (std::string* text : {&m.commission.text, &m.platingCarrier.text, &m.invoiceFareModifier.text, &m.nr.text,
                                  &m.cd.text, &m.vc.text, &m.endorsement.line1, &m.endorsement.line2})
            *text = FieldText(rng);
        // Types and filters include empty, lower-case and unknown values beside the ones the
        // builder names.
        static const std::vector<std::string> types = {"Private", "Published", "", "private"};
        static const std::vector<std::string> filters = {"", "AD", "CH", "SC", "X", "ADX"};
        const std::string type = rng.Pick(types), filter = rng.Pick(filters);
        // The description records the drawn sizes and choices, since the tables themselves are not
        // printed on failure.
        input << "type " << Show(type) << " filter " << Show(filter) << " names table " << h.api.arrNames.RowCount()
              << " rows, list " << h.selection.names.rows.size() << "; flights table " << h.api.arrFlights.RowCount()
              << " rows, list " << h.selection.flights.rows.size();
        ExpectNoEscape(
            [&] {
                const std::string entry = FormatFareQuoteCommand(h.api, h.api, h.api, h.selection, type, filter);
                EXPECT_TRUE(entry.empty() || entry == kNoPassengerTypeMatched || entry.rfind("FQP", 0) == 0)
                    << Show(entry) << " for " << input.str();
            },
            "FormatFareQuoteCommand", input.str());
    }
}

// INI-like lines mixed with random bytes: sections without ']', keys without
// '=', NULs, lone CRs, overlong values, high bytes.
std::string IniBytes(Rng& rng)
{
    // The parts are INI-like fragments with broken brackets, missing or doubled '=', line ends of
    // each kind, embedded NULs, high-byte sequences and a 400-character value.
    static const std::vector<std::string> parts = {"[Settings]",
                                                   "[settings]",
                                                   "[ Settings ]",
                                                   "[Settings",
                                                   "]",
                                                   "[",
                                                   "[]",
                                                   "Key=Value",
                                                   "key = \"quoted\"",
                                                   "Key=",
                                                   "=Value",
                                                   "Key",
                                                   "Key==",
                                                   "; comment",
                                                   "\r\n",
                                                   "\n",
                                                   "\r",
                                                   std::string(1, '\0'),
                                                   "Other=1",
                                                   "[Other]",
                                                   "Key=" + std::string(400, 'V'),
                                                   "Key=\"unclosed",
                                                   "Key='x'",
                                                   "\xFF\xFE",
                                                   "\xEF\xBB\xBF",
                                                   " \t ",
                                                   std::string("K\0ey=1", 6)};
    std::string bytes;
    for (size_t n = rng.Below(30); n > 0; --n) {
        // One chunk in five is a random run of bytes. The others are parts, three in four followed
        // by CRLF, so some lines also run together.
        if (rng.OneIn(5)) {
            for (size_t b = rng.Below(40); b > 0; --b)
                bytes += static_cast<char>(rng.Below(256));
        } else {
            bytes += rng.Pick(parts);
            if (!rng.OneIn(4))
                bytes += "\r\n";
        }
    }
    return bytes;
}

// One temporary file is rewritten on each of 300 passes, read with a random section and key, then
// changed by one random action.
TEST(InputRobustness, IniFilesOfRandomBytes)
{
    TempFolder folder;
    const std::string file = folder.File("random.ini");
    static const std::vector<std::string> sections = {"Settings", "settings", "Other", "", " Settings ", "Missing"};
    static const std::vector<std::string> keys = {"Key", "key", "Other", "", "Missing", "K"};
    // Every call below goes through a const clsINI.
    const clsINI ini;
    Rng rng(8080);
    for (int i = 0; i < 300 && !::testing::Test::HasFailure(); ++i) {
        const std::string bytes = IniBytes(rng);
        WriteFileBytes(file, bytes);
        const std::string section = rng.Pick(sections), key = rng.Pick(keys);
        const std::string input = "section " + Show(section) + " key " + Show(key) + " file " + Show(bytes);
        ExpectNoEscape(
            [&] {
                // Whatever the file holds, a read value never exceeds kMaxValueLength; KeyExists
                // only has to return.
                EXPECT_LE(ini.ReadFromINI(section, key, "DEFAULT", file).size(), clsINI::kMaxValueLength) << input;
                ini.KeyExists(section, key, file);
            },
            "ReadFromINI/KeyExists", input);
        // Writes may fail with the class's own error; nothing else may escape,
        // and a written plain value reads back.
        ExpectNoEscape(
            [&] {
                try {
                    // This draw happens inside the checked call, so the action taken also follows
                    // from the seed.
                    switch (rng.Below(3)) {
                    case 0:
                        ini.WriteToINI("Settings", "Key", "Written", file);
                        // A plain value written to Settings must read back, and KeyExists must
                        // still find it with other letter case, so section and key names compare
                        // without case.
                        EXPECT_EQ(ini.ReadFromINI("Settings", "Key", "DEFAULT", file), "Written") << input;
                        EXPECT_TRUE(ini.KeyExists("settings", "KEY", file)) << input;
                        break;
                    case 1:
                        // (a key given twice in the file loses its first line only)
                        ini.DeleteKey(section, key, file);
                        break;
                    default:
                        ini.DeleteSection(section, file);
                        break;
                    }
                } catch (const IniError&) {
                }
            },
            "WriteToINI/DeleteKey/DeleteSection", input);
    }
}

} // namespace
} // namespace tolvik::test
