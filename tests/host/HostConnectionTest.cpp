/*
 * Tests the host connection routines against fake terminals. Opening judges the first line of the
 * sign-in reply; on success it builds the XML channel and the application header, and resets the
 * shared tables and fare numbers. Closing releases both objects and the log. SendTerminalCommand
 * echoes each entry to the actions callback, sends it, and only then records it as the last
 * command; it refuses entries holding control characters before any echo. ReplyContainsText and
 * ShowCommandError ignore the reply's last line, while CopyReplyLines keeps every line; host call
 * errors are shown with decimal and hex codes.
 */
#include "host/HostConnection.h"
#include "agency/AgencyAPI.h"
#include "tests/support/FakeHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tolvik {
namespace {

using test::FailingTerminal;
using test::FakeFactory;
using test::FakeTerminal;
using test::RecordingMessenger;
using test::TempFolder;

// Each test gets a fresh temp folder for logs.txt, a fake factory whose terminal records the
// entries sent, and a messenger that records every message.
struct Connection : ::testing::Test {
    TempFolder folder;
    FakeFactory factory;
    RecordingMessenger messenger;
    std::vector<std::string> actions;
    AgencyAPI api;

    Connection()
    {
        api.hostFactory = &factory;
        api.messenger = &messenger;
        api.programFolder = folder.Path();
        // Collects each echoed entry so tests can check what was echoed, and in what order.
        api.appendToActions = [this](const std::string& text) { actions.push_back(text); };
        // A fixed clock keeps the log lines the same from run to run.
        api.log.SetClock([] { return "10:11:12"; });
    }
    void ReplyToSignIn(std::vector<std::string> reply)
    {
        // Adds one reply to the list kept for the sign-in entry OP/W*.
        factory.terminal.repliesFor["OP/W*"].push_back(std::move(reply));
    }
    // Makes the latest reply of a plain FakeTerminal held directly by the API.
    FakeTerminal& UseTerminalWithReply(std::vector<std::string> reply)
    {
        auto terminal = std::make_unique<FakeTerminal>();
        terminal->SetCurrentReply(std::move(reply));
        FakeTerminal& held = *terminal;
        // Installs the terminal directly, bypassing the factory; the returned reference stays
        // usable because ownership moves into the API.
        api.objTerminal = std::move(terminal);
        return held;
    }
};

// ---- sign-in check ------------------------------------------------------

struct BannerCase {
    const char* name;
    const char* banner;
    const char* result;
};

class BannerResult : public Connection, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerResult, JudgesTheFirstReplyLine)
{
    const BannerCase& c = GetParam();
    // The banner is the first reply line; the second is the prompt.
    ReplyToSignIn({c.banner, "><"});

    // Only a first line starting with " *GALILEO*", leading blank included and in upper case,
    // gives OK. A start of "*APOLLO*" gives FAIL even if GALILEO follows, a start of "SIGN IN"
    // gives SIGN IN, and anything else gives the empty string.
    EXPECT_EQ(OpenHostConnection(api), c.result);

    ASSERT_EQ(factory.terminal.sent, std::vector<std::string>{"OP/W*"});
    const bool ok = std::string(c.result) == "OK";
    // Only an OK result creates the XML channel and the application header; the terminal and the
    // log are kept whatever the banner says.
    EXPECT_EQ(factory.channelsCreated, ok ? 1 : 0);
    EXPECT_EQ(api.objXmlChannel != nullptr, ok);
    EXPECT_EQ(api.strApplicationHeader.empty(), !ok);
    EXPECT_NE(api.objTerminal, nullptr); // stays set for the unload to release
    EXPECT_TRUE(api.log.IsOpen());
    EXPECT_TRUE(messenger.shown.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Banners, BannerResult,
    ::testing::Values(BannerCase{"Galileo", " *GALILEO* WORK AREAS A-E", "OK"},
                      BannerCase{"GalileoExact", " *GALILEO*", "OK"},
                      BannerCase{"GalileoWithoutLeadingBlank", "*GALILEO*", ""},
                      BannerCase{"GalileoLowerCase", " *galileo*", ""},
                      BannerCase{"GalileoShort", " *GALILEO", ""},
                      BannerCase{"Apollo", "*APOLLO*", "FAIL"},
                      BannerCase{"ApolloWithGalileoLater", "*APOLLO* *GALILEO*", "FAIL"},
                      BannerCase{"ApolloShort", "*APOLLO", ""},
                      BannerCase{"SignIn", "SIGN IN", "SIGN IN"},
                      BannerCase{"SignInWithMore", "SIGN IN PLEASE", "SIGN IN"},
                      BannerCase{"SignInShort", "SIGN I", ""},
                      BannerCase{"SignInLeadingBlank", " SIGN IN", ""},
                      BannerCase{"Other", "INVALID FORMAT", ""},
                      BannerCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Connection, SuccessfulOpenPreparesTheSharedState)
{
    ReplyToSignIn({" *GALILEO*", "><"});
    // These values must appear in the header as VendorId and SourceId.
    api.identity = HostIdentity{"ABCD", "QWERTY"};
    // Leftover state from an earlier session; a successful open resets all of it.
    api.arrNames.Reset(5);
    api.arrFlights.Reset(3);
    api.strNettAi = "AI";
    api.strNettVc = "VC";
    api.strPrivateFareNum = "7";
    api.strPublishedFareNum = "8";

    ASSERT_EQ(OpenHostConnection(api), "OK");

    EXPECT_EQ(api.strApplicationHeader, "<Application><VendorId>ABCD</VendorId><VendorType>G</VendorType>"
                                        "<SourceId>QWERTY</SourceId><SourceType>G</SourceType></Application>");
    // Names are reset to one row of 23 columns and flights to one row of 10, with fare numbers
    // UNKNOWN and the nett fields empty.
    EXPECT_EQ(api.arrNames.RowCount(), 1);
    EXPECT_EQ(api.arrNames.ColumnCount(), 23);
    EXPECT_EQ(api.arrNames.at(23, 1), "");
    EXPECT_EQ(api.arrFlights.RowCount(), 1);
    EXPECT_EQ(api.arrFlights.ColumnCount(), 10);
    EXPECT_EQ(api.strNettAi, "");
    EXPECT_EQ(api.strNettVc, "");
    EXPECT_EQ(api.strPrivateFareNum, "UNKNOWN");
    EXPECT_EQ(api.strPublishedFareNum, "UNKNOWN");
    // Only the sign-in entry is echoed, after a line break and "Cmd : ".
    EXPECT_EQ(actions, std::vector<std::string>{"\r\nCmd : OP/W*"});
}

TEST(ApplicationHeader, DefaultIdentity)
{
    // A default-constructed identity still fills both ids.
    EXPECT_EQ(BuildApplicationHeader(HostIdentity{}),
              "<Application><VendorId>VIVO</VendorId><VendorType>G</VendorType><SourceId>ZUDIRU</SourceId>"
              "<SourceType>G</SourceType></Application>");
}

TEST_F(Connection, TerminalNotCreatableShowsTheMessageAndOpensNoLog)
{
    // The factory refuses to create the terminal, so open stops before the log is opened or
    // anything is sent.
    factory.terminalCreatable = false;

    EXPECT_EQ(OpenHostConnection(api), "");

    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "Err creating HostAccess Terminal Object");
    // Unlike the error messages elsewhere, this message has no icon and uses the program caption
    // with an OK button.
    EXPECT_EQ(messenger.shown[0].caption, "Tolvik");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(messenger.shown[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(api.log.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.File("logs.txt")));
    EXPECT_EQ(api.objTerminal, nullptr);
    EXPECT_TRUE(actions.empty());

    CloseHostConnection(api); // the unload still runs
    // Closing after the failed open must not create the log file either.
    EXPECT_FALSE(std::filesystem::exists(folder.File("logs.txt")));
}

TEST_F(Connection, FailedSignInEntryIsReportedAndGivesTheEmptyResult)
{
    // The sign-in send fails; open reports the error through the messenger instead of throwing,
    // and returns the empty result.
    factory.terminal.failNextSend = HostCallError(-2147219874, "Host not reachable");

    EXPECT_EQ(OpenHostConnection(api), "");

    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "Error (-2147219874) Host not reachable\r\nError Code in Hex - 8004065E");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(api.objXmlChannel, nullptr);
}

TEST_F(Connection, CloseReleasesBothObjectsAndClosesTheLog)
{
    ReplyToSignIn({" *GALILEO*", "><"});
    ASSERT_EQ(OpenHostConnection(api), "OK");

    CloseHostConnection(api);

    EXPECT_EQ(api.objTerminal, nullptr);
    EXPECT_EQ(api.objXmlChannel, nullptr);
    EXPECT_FALSE(api.log.IsOpen());
}

// ---- send routine -------------------------------------------------------

TEST_F(Connection, SendEchoesWrapsAndRemembersTheEntry)
{
    ReplyToSignIn({" *GALILEO*", "><"});
    ASSERT_EQ(OpenHostConnection(api), "OK");
    factory.terminal.replies.push_back({"OK", "><"});

    SendTerminalCommand(api, "*FF1");
    // An empty entry is still echoed, sent and recorded as the last command.
    SendTerminalCommand(api, "");

    EXPECT_EQ(factory.terminal.sent, (std::vector<std::string>{"OP/W*", "*FF1", ""}));
    EXPECT_EQ(actions.back(), "\r\nCmd : ");
    // actions[0] is the sign-in echo, so the first entry sent here sits at index 1.
    EXPECT_EQ(actions[1], "\r\nCmd : *FF1");
    EXPECT_EQ(api.strLastCommand, "");
}

TEST_F(Connection, FailedSendPropagatesAndKeepsTheLastCommandAndLogsNothing)
{
    ReplyToSignIn({" *GALILEO*", "><"});
    ASSERT_EQ(OpenHostConnection(api), "OK");
    // Log contents before the failing send, to show that a failed send writes nothing to the log.
    const std::string logBefore = test::ReadFileBytes(folder.File("logs.txt"));
    factory.terminal.failNextSend = HostCallError(-2147219874, "Host busy");

    try {
        SendTerminalCommand(api, "FX1");
        FAIL() << "no error reached the caller";
    } catch (const HostCallError& error) {
        EXPECT_EQ(error.number(), -2147219874);
    }

    // The last command is recorded only after a successful send, so it still holds the sign-in
    // entry.
    EXPECT_EQ(api.strLastCommand, "OP/W*");
    EXPECT_EQ(test::ReadFileBytes(folder.File("logs.txt")), logBefore);
    // The echo comes before the send, so even the failed entry is shown.
    EXPECT_EQ(actions.back(), "\r\nCmd : FX1");
}

TEST_F(Connection, EntryHoldingAControlCharacterNeverReachesTheHost)
{
    ReplyToSignIn({" *GALILEO*", "><"});
    ASSERT_EQ(OpenHostConnection(api), "OK");
    const size_t echoed = actions.size();

    // A line feed, tab, NUL and DEL each refuse the entry; the NUL string is built with an
    // explicit length of 6 so the characters after the NUL are kept.
    for (const std::string& entry : {std::string("R.P\nXI+ER"), std::string("TMU1F4111111\t111111111/Z5"),
                                     std::string("NP.A\0B", 6), std::string("FX1\x7f")}) {
        SCOPED_TRACE(entry);
        try {
            SendTerminalCommand(api, entry);
            FAIL() << "the entry was sent";
        } catch (const HostCallError& error) {
            EXPECT_EQ(error.number(), kEntryRefusedError);
        }
    }

    // No refused entry reached the terminal, replaced the last command or was echoed; the refusal
    // is written only to the log.
    EXPECT_EQ(factory.terminal.sent, std::vector<std::string>{"OP/W*"});
    EXPECT_EQ(api.strLastCommand, "OP/W*");
    EXPECT_EQ(actions.size(), echoed);
    const std::string log = test::ReadFileBytes(folder.File("logs.txt"));
    // The log names the character and shows the entry with that character removed.
    EXPECT_NE(log.find("Entry not sent, it holds a line feed: R.PXI+ER\r\n"), std::string::npos) << log;
    // The card number split by the tab is masked as a whole.
    EXPECT_NE(log.find("Entry not sent, it holds a tab: TMU1FXXXXXXXXXXXX1111/Z5"), std::string::npos) << log;
    // No run of the card digits appears anywhere in the log.
    EXPECT_EQ(log.find("4111111"), std::string::npos) << log;
}

TEST(SendWithoutTerminal, ReportsAHostCallErrorInsteadOfCrashing)
{
    AgencyAPI api;
    // A default API has no terminal; the send throws the same error type as a failed host call and
    // records nothing.
    EXPECT_THROW(SendTerminalCommand(api, "OP/W*"), HostCallError);
    EXPECT_EQ(api.strLastCommand, "");
}

// ---- reply routines -----------------------------------------------------

struct SearchCase {
    const char* name;
    std::vector<std::string> reply;
    const char* text;
    bool found;
};

class ReplySearch : public Connection, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ReplySearch, SearchesAllButTheLastLineIgnoringCase)
{
    // The terminal is set directly, so the search reads its current reply without any sign-in.
    UseTerminalWithReply(GetParam().reply);
    EXPECT_EQ(ReplyContainsText(api, GetParam().text), GetParam().found);
}

// The last line is never searched, so a one-line reply never matches. The search looks for a
// substring and ignores case on both sides.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplySearch,
    ::testing::Values(SearchCase{"FirstLine", {"TICKET MODIFIERS UPDATED", "><"}, "TICKET MODIFIERS UPDATED", true},
                      SearchCase{"MiddleOfLine", {">TMU1", "  DATA ACCEPTED  ", "><"}, "DATA ACCEPTED", true},
                      SearchCase{"LowerCaseSearch", {"DATA ACCEPTED", "><"}, "data accepted", true},
                      SearchCase{"LowerCaseReply", {"data Accepted", "><"}, "DATA ACCEPTED", true},
                      SearchCase{"LastLineNeverSearched", {"NO", "DATA ACCEPTED"}, "DATA ACCEPTED", false},
                      SearchCase{"OneLineReply", {"DATA ACCEPTED"}, "DATA ACCEPTED", false},
                      SearchCase{"EmptyReply", {}, "DATA", false},
                      SearchCase{"Absent", {"INVALID FORMAT", "><"}, "DATA ACCEPTED", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Connection, CommandErrorShowsTheEntryAndTheReplyWithoutMarkers)
{
    // The upper-case CARRIAGE_RETURN and SOM markers are removed while the lower-case marker
    // stays, and the final prompt line is left out.
    UseTerminalWithReply({">FQP1<CARRIAGE_RETURN/>", "<SOM/>NO VALID FARE<SOM/> FOR INPUT CRITERIA<CARRIAGE_RETURN/>",
                          "<carriage_return/>kept", "><"});
    api.strLastCommand = "FQP1";

    ShowCommandError(api, "Failed Private Fare Quote");

    ASSERT_EQ(messenger.shown.size(), 1u);
    // The text is "[Command] ", a line break, the last command, a blank line, "[Response]", then
    // the reply lines joined by CRLF with no trailing CRLF.
    EXPECT_EQ(messenger.shown[0].text,
              "[Command] \r\nFQP1\r\n\r\n[Response]\r\n>FQP1\r\nNO VALID FARE FOR INPUT CRITERIA\r\n"
              "<carriage_return/>kept");
    EXPECT_EQ(messenger.shown[0].caption, "Failed Private Fare Quote");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messenger.shown[0].buttons, MessageButtons::Ok);
}

TEST_F(Connection, CommandErrorMasksACardNumberTheReplyWrapsOverTwoLines)
{
    // The reply breaks the card number after 12 digits: the first line ends in 12 masked digits
    // and the second line's 1111 stays readable. The one-line command keeps only its last four
    // digits.
    UseTerminalWithReply({">*MR TOTAL AMOUNT RECEIVABLE 3868 HKD /F;S$1000 /F;F411111111111<CARRIAGE_RETURN/>",
                          "1111*D1229$2868", "INVALID FORMAT", "><"});
    api.strLastCommand = "*MR TOTAL AMOUNT RECEIVABLE 3868 HKD /F;S$1000 /F;F4111111111111111*D1229$2868";

    ShowCommandError(api, "Failed to confirm private fare to air line");

    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "[Command] \r\n*MR TOTAL AMOUNT RECEIVABLE 3868 HKD /F;S$1000 "
                                       "/F;FXXXXXXXXXXXX1111*D1229$2868\r\n\r\n[Response]\r\n"
                                       ">*MR TOTAL AMOUNT RECEIVABLE 3868 HKD /F;S$1000 /F;FXXXXXXXXXXXX\r\n"
                                       "1111*D1229$2868\r\nINVALID FORMAT");
}

TEST_F(Connection, CommandErrorOfAOneLineReplyShowsNoResponseLine)
{
    // With only the prompt line, nothing follows the response header.
    UseTerminalWithReply({"><"});
    api.strLastCommand = "FX1";

    ShowCommandError(api, "Error");

    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "[Command] \r\nFX1\r\n\r\n[Response]\r\n");
}

TEST(CopyReply, CopiesEveryLineIncludingTheLast)
{
    FakeTerminal terminal;
    TerminalReply reply;
    // Stale content that each copy must replace.
    reply.arrLines = {"stale"};

    terminal.SetCurrentReply({"A<SOM/>", "B", "><"});
    CopyReplyLines(terminal, reply);
    EXPECT_EQ(reply.lngLineCount, 3);
    // Unlike the search and the error text, the copy keeps the last line and the markers.
    EXPECT_EQ(reply.arrLines, (std::vector<std::string>{"A<SOM/>", "B", "><"}));

    terminal.SetCurrentReply({"><"});
    CopyReplyLines(terminal, reply);
    EXPECT_EQ(reply.lngLineCount, 1);
    EXPECT_EQ(reply.arrLines, std::vector<std::string>{"><"});

    // An empty reply clears the lines and sets the count to 0.
    terminal.SetCurrentReply({});
    CopyReplyLines(terminal, reply);
    EXPECT_EQ(reply.lngLineCount, 0);
    EXPECT_TRUE(reply.arrLines.empty());
}

// A terminal that fails while the reply is read: the reply ends where reading stopped.
TEST_F(Connection, FailingTerminalEndsTheReplyWhereReadingStopped)
{
    auto terminal = std::make_unique<FailingTerminal>();
    FailingTerminal& t = *terminal;
    api.objTerminal = std::move(terminal);
    api.strLastCommand = "ER";
    // failFrom = 1 makes reading the second line fail, so every routine sees a reply of FIRST
    // alone.
    t.lines = {"FIRST", "DATA ACCEPTED", "THIRD", "><"};
    t.failFrom = 1;

    EXPECT_FALSE(ReplyContainsText(api, "DATA ACCEPTED"));
    // FIRST, the only line read, is still searched, with case ignored.
    EXPECT_TRUE(ReplyContainsText(api, "first"));
    ShowCommandError(api, "Failed End Booking");
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "[Command] \r\nER\r\n\r\n[Response]\r\nFIRST");
    TerminalReply reply;
    CopyReplyLines(t, reply);
    EXPECT_EQ(reply.lngLineCount, 1);
    EXPECT_EQ(reply.arrLines, std::vector<std::string>{"FIRST"});

    // A failure reading the line count gives an empty reply for both the search and the copy.
    t.failCount = true;
    EXPECT_FALSE(ReplyContainsText(api, "FIRST"));
    CopyReplyLines(t, reply);
    EXPECT_EQ(reply.lngLineCount, 0);
    EXPECT_TRUE(reply.arrLines.empty());

    t.failCount = false;
    t.useCountOverride = true;
    // A negative count is treated as no lines.
    t.countOverride = -3;
    // Puts the read failure beyond the lines, so only the count decides.
    t.failFrom = 1000;
    EXPECT_FALSE(ReplyContainsText(api, "FIRST"));
    CopyReplyLines(t, reply);
    EXPECT_EQ(reply.lngLineCount, 0);
}

TEST(ReplyWithoutTerminal, IsEmpty)
{
    AgencyAPI api;
    RecordingMessenger messenger;
    api.messenger = &messenger;
    api.strLastCommand = "FX1";
    // With no terminal the reply is empty, so not even the empty string is found.
    EXPECT_FALSE(ReplyContainsText(api, ""));
    ShowCommandError(api, "Error");
    ASSERT_EQ(messenger.shown.size(), 1u);
    // The error text still shows the command, with nothing after the response header.
    EXPECT_EQ(messenger.shown[0].text, "[Command] \r\nFX1\r\n\r\n[Response]\r\n");
}

// ---- failed host calls --------------------------------------------------

struct ErrorCase {
    int32_t number;
    const char* description;
    const char* text;
};

class HostCallErrorText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(HostCallErrorText, GivesDecimalAndUpperCaseHex)
{
    // The hex is the number's 32-bit pattern in upper case with no leading zeros: -1 gives
    // FFFFFFFF, 2748 gives ABC, 0 gives 0 and INT32_MIN gives 80000000.
    EXPECT_EQ(DescribeHostCallError(HostCallError(GetParam().number, GetParam().description)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, HostCallErrorText,
                         ::testing::Values(ErrorCase{-2147219874, "Host error",
                                                     "Error (-2147219874) Host error\r\nError Code in Hex - 8004065E"},
                                           ErrorCase{-1, "", "Error (-1) \r\nError Code in Hex - FFFFFFFF"},
                                           ErrorCase{0, "None", "Error (0) None\r\nError Code in Hex - 0"},
                                           ErrorCase{2748, "Small", "Error (2748) Small\r\nError Code in Hex - ABC"},
                                           ErrorCase{INT32_MIN, "Lowest",
                                                     "Error (-2147483648) Lowest\r\nError Code in Hex - 80000000"}));

} // namespace
} // namespace tolvik
