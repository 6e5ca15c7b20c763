/*
 * Checks ParseScript one line at a time and as whole scripts. Each good line must give exactly one
 * ScriptAction carrying its verb, name, numbers, text, line number and line text. Each bad line
 * must give exactly one ScriptError that names its line and contains a given part of the message.
 * The whole-script tests cover comments, blank lines, CRLF ends, parsing that goes on past a bad
 * line, and the limits on what may follow close. DescribeScriptLine is checked for the "line N:
 * "text": message" form.
 */
#include "script/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvik::script {
namespace {

// One well-formed script line and the action it must parse to; numbers and text stay empty for
// verbs that take neither.
struct GoodLine {
    std::string line;
    ScriptVerb verb;
    std::string name;
    std::vector<int> numbers;
    std::string text;
};

class ScriptParserGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptParserGoodLine, GivesOneAction)
{
    const GoodLine& c = GetParam();
    const ParsedScript parsed = ParseScript(c.line + "\n");
    // The streamed message is evaluated only when the assertion fails, that is when errors is
    // non-empty, so front() always has an element here.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front().message;
    ASSERT_EQ(parsed.actions.size(), 1u);
    const ScriptAction& a = parsed.actions.front();
    EXPECT_EQ(a.verb, c.verb);
    EXPECT_EQ(a.name, c.name);
    EXPECT_EQ(a.numbers, c.numbers);
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(a.lineNumber, 1);
    // lineText is the line as written, blanks included: for "  click   optNamesFmr(1)  " the
    // leading and trailing blanks come back too.
    EXPECT_EQ(a.lineText, c.line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, ScriptParserGoodLine, ::testing::Values(
    GoodLine{"click cmdQuoteStartToQuote", ScriptVerb::Click, "cmdQuoteStartToQuote", {}, ""},
    GoodLine{"click txtQuoteTicketMod(6)", ScriptVerb::Click, "txtQuoteTicketMod(6)", {}, ""},
    GoodLine{"  click   optNamesFmr(1)  ", ScriptVerb::Click, "optNamesFmr(1)", {}, ""},
    GoodLine{"tab 3", ScriptVerb::Tab, "", {3}, ""},
    GoodLine{"tick lsvNamesMain 2", ScriptVerb::Tick, "lsvNamesMain", {2}, ""},
    GoodLine{"untick lsvFlightsFlight 1", ScriptVerb::Untick, "lsvFlightsFlight", {1}, ""},
    GoodLine{"select lsvFlightsFlight 1 2", ScriptVerb::Select, "lsvFlightsFlight", {1, 2}, ""},
    GoodLine{"select lsvNamesMain", ScriptVerb::Select, "lsvNamesMain", {}, ""},
    GoodLine{"type txtFlightsTicketingFareBass yq7", ScriptVerb::Type, "txtFlightsTicketingFareBass", {}, "yq7"},
    // Only the one blank after the name separates; the rest is typed as it stands.
    GoodLine{"type txtNamesPsgrCodeScnn  5 ", ScriptVerb::Type, "txtNamesPsgrCodeScnn", {}, " 5 "},
    GoodLine{"type txtQuoteTicketMod(6) NON END/NON REF", ScriptVerb::Type, "txtQuoteTicketMod(6)", {}, "NON END/NON REF"},
    GoodLine{"type txtA # not a comment", ScriptVerb::Type, "txtA", {}, "# not a comment"},
    GoodLine{"clear txtQuotePseudo", ScriptVerb::Clear, "txtQuotePseudo", {}, ""},
    GoodLine{"paste txtOperatorID02 P+XI", ScriptVerb::Paste, "txtOperatorID02", {}, "P+XI"},
    GoodLine{"paste txtA  A\\nB\\r\\tC\\\\D\\x01\\x7f ", ScriptVerb::Paste, "txtA", {}, " A\nB\r\tC\\D\x01\x7f "},
    GoodLine{"paste txtA \\x00", ScriptVerb::Paste, "txtA", {}, std::string(1, '\0')},
    GoodLine{"enter cmbNamesPsgrCode", ScriptVerb::Enter, "cmbNamesPsgrCode", {}, ""},
    GoodLine{"leave txtNamesPsgrCodeScnn", ScriptVerb::Leave, "txtNamesPsgrCodeScnn", {}, ""},
    GoodLine{"choose cmbNamesPsgrCode 0", ScriptVerb::Choose, "cmbNamesPsgrCode", {0}, ""},
    GoodLine{"answer Yes", ScriptVerb::Answer, "", {}, "Yes"},
    GoodLine{"answer No", ScriptVerb::Answer, "", {}, "No"},
    GoodLine{"dump lsvNamesMain", ScriptVerb::Dump, "lsvNamesMain", {}, ""},
    GoodLine{"dump host", ScriptVerb::Dump, "host", {}, ""},
    GoodLine{"close", ScriptVerb::Close, "", {}, ""}));
// clang-format on

struct BadLine {
    // messagePart need only appear somewhere in the error message, so the wording around it may
    // change without breaking these cases.
    std::string line;
    std::string messagePart;
};

class ScriptParserBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserBadLine, IsRefusedWithItsLine)
{
    // The cases fix the rules: verbs and Yes/No are case-sensitive, tab and row numbers start at 1
    // while positions start at 0, a row too large to fit (99999999999) is refused, and type or
    // paste needs non-empty text after the one separating blank.
    const BadLine& c = GetParam();
    const ParsedScript parsed = ParseScript("# heading\n\n" + c.line + "\r\n");
    // A refused line adds no action at all.
    EXPECT_TRUE(parsed.actions.empty());
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors.front().lineNumber, 3);
    EXPECT_EQ(parsed.errors.front().lineText, c.line);
    EXPECT_NE(parsed.errors.front().message.find(c.messagePart), std::string::npos) << parsed.errors.front().message;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, ScriptParserBadLine, ::testing::Values(
    BadLine{"press cmdX", "unknown action \"press\""},
    BadLine{"Click cmdX", "unknown action \"Click\""},
    BadLine{"click", "click needs a control name"},
    BadLine{"click cmdA cmdB", "click takes only a control name"},
    BadLine{"tab", "tab takes one tab number"},
    BadLine{"tab 0", "tab number \"0\" is not a whole number from 1"},
    BadLine{"tab two", "tab number \"two\""},
    BadLine{"tick lsvNamesMain", "tick takes a control name and one row number"},
    BadLine{"tick lsvNamesMain 0", "row \"0\" is not a whole number from 1"},
    BadLine{"untick lsvNamesMain -1", "row \"-1\""},
    BadLine{"tick lsvNamesMain 1 2", "one row number"},
    BadLine{"tick lsvNamesMain 99999999999", "row \"99999999999\""},
    BadLine{"select lsvNamesMain 1 x", "row \"x\""},
    BadLine{"choose cmbNamesPsgrCode", "one position"},
    BadLine{"choose cmbNamesPsgrCode 1.5", "position \"1.5\" is not a whole number from 0"},
    BadLine{"type txtA", "type needs a text"},
    BadLine{"type txtA ", "type needs a text"},
    BadLine{"paste txtA", "paste needs a text"},
    BadLine{"paste txtA \\q", "unknown escape \\q"},
    BadLine{"paste txtA \\x1", "two hexadecimal digits"},
    BadLine{"paste txtA AB\\", "lone backslash"},
    BadLine{"answer", "answer takes Yes or No"},
    BadLine{"answer yes", "answer takes Yes or No"},
    BadLine{"answer Yes No", "answer takes Yes or No"},
    BadLine{"close now", "close takes nothing"},
    BadLine{"dump host fares", "dump takes only a control name"}));
// clang-format on

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndCountsEveryLine)
{
    const ParsedScript parsed = ParseScript(
        "# start-up\n\n   \n  # indented comment\r\ntab 2\r\ndump lsvFlightsFlight");
    ASSERT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.actions.size(), 2u);
    EXPECT_EQ(parsed.actions[0].lineNumber, 5);
    EXPECT_EQ(parsed.actions[0].lineText, "tab 2");
    EXPECT_EQ(parsed.actions[1].lineNumber, 6);
    EXPECT_EQ(parsed.actions[1].name, "lsvFlightsFlight");
}

TEST(ScriptParser, ReportsEveryBadLineAndNothingAfterClose)
{
    const ParsedScript parsed = ParseScript("click a\nfoo\nclose\n# fine\ndump a\n");
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_EQ(parsed.errors[0].lineNumber, 2);
    EXPECT_EQ(parsed.errors[1].lineNumber, 5);
    EXPECT_NE(parsed.errors[1].message.find("close on line 3"), std::string::npos);
}

TEST(ScriptParser, OnlyDumpHostAndCommentsMayFollowClose)
{
    const ParsedScript parsed = ParseScript(
        "close\ndump host\n# after the shut-down\n  dump   host\ndump lsvNamesMain\nclose\ndump hostx\n");
    ASSERT_EQ(parsed.errors.size(), 3u);
    EXPECT_EQ(parsed.errors[0].lineNumber, 5);
    EXPECT_EQ(parsed.errors[1].lineNumber, 6);
    EXPECT_EQ(parsed.errors[2].lineNumber, 7);
    for (const ScriptError& error : parsed.errors)
        EXPECT_NE(error.message.find("only dump host may follow the close on line 1"), std::string::npos)
            << error.message;
    // The three actions are the close and the two dump host lines; the second dump host keeps its
    // own line number, 4.
    ASSERT_EQ(parsed.actions.size(), 3u);
    EXPECT_EQ(parsed.actions[1].verb, ScriptVerb::Dump);
    EXPECT_EQ(parsed.actions[1].name, "host");
    EXPECT_EQ(parsed.actions[2].lineNumber, 4);
}

TEST(ScriptParser, EmptyScriptHasNoActions)
{
    // An empty text has no lines, so neither list gets an entry.
    const ParsedScript parsed = ParseScript("");
    EXPECT_TRUE(parsed.actions.empty());
    EXPECT_TRUE(parsed.errors.empty());
}

TEST(ScriptParser, DescribesALineWithNumberAndText)
{
    // The number comes first, then the line in double quotes, then the message, each part
    // separated by ": ".
    EXPECT_EQ(DescribeScriptLine(7, "click cmdX", "there is no control named cmdX"),
              "line 7: \"click cmdX\": there is no control named cmdX");
}

} // namespace
} // namespace tolvik::script
