/*
 * Checks that ScreenTextToLines turns host screen text into display rows in three cases: text
 * broken by LF, CR LF or a lone CR; unbroken text that must be cut at 64 columns; and text
 * produced by LinesToScreenText and LinesToUnbrokenScreenText from known rows. The Unbroken helper
 * builds the unbroken form from rows and a closing marker, the way the service sends it. Every
 * test is table-driven and names its case in the failure message. The expected rows show the rules
 * kept: a final break starts no new line, a missing "><" prompt is appended as its own line, and
 * markers such as <SOM/> stay inside their line.
 */
#include "xmlselect/ScreenText.h"

#include <gtest/gtest.h>

namespace tolvik::xmlselect {
namespace {

using Lines = std::vector<std::string>;

TEST(ScreenTextTest, LineBreaksMarkersAndPrompt)
{
    // One row of the table: the case name printed on failure, the screen text given, and the rows
    // expected back.
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // For example, "INVALID FORMAT\n" gives the same two rows as "INVALID FORMAT": the final break
    // adds no empty row, and then "><" is appended because the text has no prompt.
    const Case cases[] = {
        {"LF", ">FQP1\n   PSGR  FARE\n><", {">FQP1", "   PSGR  FARE", "><"}},
        {"CR LF", ">FQP1\r\n   PSGR\r\n><", {">FQP1", "   PSGR", "><"}},
        {"lone CR", ">FQP1\r   PSGR\r><", {">FQP1", "   PSGR", "><"}},
        {"break at the end starts no line", " *GALILEO*\n><\n", {" *GALILEO*", "><"}},
        {"empty lines inside stay", "A\n\nB\n><", {"A", "", "B", "><"}},
        {"markers stay where they stand", " *<CARRIAGE_RETURN/>\n<SOM/>><", {" *<CARRIAGE_RETURN/>", "<SOM/>><"}},
        {"continuation line ends a page", "LINE 1\n)><", {"LINE 1", ")><"}},
        {"missing prompt is added", "INVALID FORMAT", {"INVALID FORMAT", "><"}},
        {"missing prompt after a final break", "INVALID FORMAT\n", {"INVALID FORMAT", "><"}},
        {"empty text", "", {"><"}},
        {"blanks are kept", "   \n><", {"   ", "><"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenTextToLines(c.text), c.lines) << c.name;
}

// A screen as the service sends it without line breaks: each row filled to
// 64 columns (markers take none), the page's closing marker right after the
// last row's text.
std::string Unbroken(const Lines& rows, const std::string& marker)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string visible = rows[i];
        // Only the first <CARRIAGE_RETURN/> in a row is removed, and only for counting width. No
        // row in these tables holds more than one.
        if (const std::size_t at = visible.find("<CARRIAGE_RETURN/>"); at != std::string::npos)
            visible.erase(at, std::string("<CARRIAGE_RETURN/>").size());
        // Only the last row is left unpadded, and only when it has visible text, so the marker
        // follows the text directly. An empty last row, as in {"ROW A", ""}, is still padded to 64
        // blanks.
        const bool lastWithText = i + 1 == rows.size() && !visible.empty();
        // Padding is 64 minus the visible width. For example, ">ER" gets 61 blanks, and "
        // *<CARRIAGE_RETURN/>" counts as 2 columns, so it gets 62 blanks after the marker.
        text += lastWithText ? rows[i] : rows[i] + std::string(64 - visible.size(), ' ');
    }
    return text + marker;
}

TEST(ScreenTextTest, UnbrokenScreensAreCutIntoRows)
{
    const Lines quote = {">FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2",
                         "   PSGR                  FARE     TAXES         TOTAL PSG DES",
                         "FQP 1.3       HKD      4000        368         4368   ADT",
                         "FQP 2         HKD      3000        368         3368   CNN",
                         "GRAND TOTAL INCLUDING TAXES ****     HKD      11736",
                         "    ADT      PRIVATE FARE SELECTED"};
    // The two trailing blanks in the second row cannot be told apart from padding once the text is
    // unbroken, so the expected rows below list that row without them.
    const Lines storedPage1 = {">*FF3", "FQ3 - S 16DEC26  ", "P1.3   ADT   HKD 4368", "S1   FB-YRT"};
    const Lines storedPage2 = {"S1   FB-YRT", " T P1-3/S1-2/CCX/ET"};
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // Takes the rows by value and appends the closing marker as their own last line.
    auto with = [](Lines lines, const char* marker) {
        lines.emplace_back(marker);
        return lines;
    };
    // "marker straddling a row end" has 63 columns of text, so ")" would fall in column 64, yet
    // ")><" comes back whole on its own line. "row over 64 without marker" is cut after 64
    // columns, and the prompt is appended.
    const Case cases[] = {
        {"fare quote, PSGR heading stays the second line", Unbroken(quote, "><"), with(quote, "><")},
        {"stored fare first page continues", Unbroken(storedPage1, ")><"),
         with({">*FF3", "FQ3 - S 16DEC26", "P1.3   ADT   HKD 4368", "S1   FB-YRT"}, ")><")},
        {"stored fare MD page ends", Unbroken(storedPage2, "><"), with(storedPage2, "><")},
        {"end transaction accepted",
         Unbroken({">ER", " *<CARRIAGE_RETURN/>", "ABC123"}, "><"),
         {">ER", " *<CARRIAGE_RETURN/>", "ABC123", "><"}},
        {"end transaction warning",
         Unbroken({">ER", "TO ENSURE FARE GUARANTEE - TICKET NOW"}, "><"),
         {">ER", "TO ENSURE FARE GUARANTEE - TICKET NOW", "><"}},
        {"refusal of one row", "FINISH OR IGNORE><", {"FINISH OR IGNORE", "><"}},
        {"marker straddling a row end", std::string(63, 'A') + ")><", {std::string(63, 'A'), ")><"}},
        {"full row then marker", std::string(64, 'B') + "><", {std::string(64, 'B'), "><"}},
        {"blank last row is kept", Unbroken({"ROW A", ""}, ")><"), {"ROW A", "", ")><"}},
        {"row over 64 without marker", std::string(64, 'C') + "DD", {std::string(64, 'C'), "DD", "><"}},
        {"marker at the end of a broken last line", "ROW A\nROW B)><", {"ROW A", "ROW B", ")><"}},
        {"marker alone keeps its markers", "A\n<SOM/>)><", {"A", "<SOM/>)><"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenTextToLines(c.text), c.lines) << c.name;
}

// Rows made by the simulated host must survive both the broken and the unbroken conversion
// unchanged, including an empty row and a ")><" continuation prompt.
TEST(ScreenTextTest, SimulatedHostLinesComeBackUnchanged)
{
    const Lines pages[] = {
        {">OP/W*", " *GALILEO*  WORK AREA A", "><"},
        {">FQP1.2", "   PSGR                  FARE", "", "    ADT      PRIVATE FARE SELECTED", ")><"},
        {"SIGN IN", "><"},
    };
    for (const Lines& lines : pages) {
        EXPECT_EQ(ScreenTextToLines(LinesToScreenText(lines)), lines);
        EXPECT_EQ(ScreenTextToLines(LinesToUnbrokenScreenText(lines)), lines);
    }
}

} // namespace
} // namespace tolvik::xmlselect
