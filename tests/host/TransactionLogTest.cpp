/*
 * Tests the transaction log: masking of card numbers in single texts and across a reply's wrapped
 * lines, and the exact CRLF text a connection run appends to logs.txt in the program folder. It
 * also covers how the log behaves while closed, with a failing terminal, and with a file it cannot
 * write. The LoggedRun fixture wires a fake host factory, a recording messenger and a temporary
 * program folder into an AgencyAPI. It fixes the log's clock through a string that the tests
 * change between steps.
 */
#include "agency/AgencyAPI.h"
#include "host/HostConnection.h"
#include "host/Logging.h"
#include "tests/support/FakeHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tolvik {
namespace {

using test::FakeFactory;
using test::FakeTerminal;
using test::ReadFileBytes;
using test::RecordingMessenger;
using test::TempFolder;

// ---- card numbers -------------------------------------------------------

struct MaskCase {
    // Test name shown by gtest; the name generator after the cases reads it from here.
    const char* name;
    const char* text;
    // Exact text expected back; equal to text where nothing may be masked.
    const char* logged;
};

class CardMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(CardMask, MasksCardNumbersWholeOrInGroups)
{
    // The cases set the rule. A run of 13 or more digits, or digit groups of at least four digits
    // joined by single blanks or dashes, keeps its last four digits and has every other digit
    // turned to X. Worked: 1234567890123 has 13 digits, so nine become X and it reads
    // XXXXXXXXX0123. Twelve digits are kept. A dot, a double blank or a short first group breaks
    // the run. A short group after the run ends it.
    EXPECT_EQ(MaskCardNumbers(GetParam().text), GetParam().logged);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, CardMask,
    ::testing::Values(
        MaskCase{"LayoutExample", "FCCX370000000000028*D1204*A1234", "FCCXXXXXXXXXXXX0028*D1204*A1234"},
        MaskCase{"TwelveDigitsKept", "123456789012", "123456789012"},
        MaskCase{"ThirteenDigits", "1234567890123", "XXXXXXXXX0123"},
        MaskCase{"NineteenDigits", "A1234567890123456789B", "AXXXXXXXXXXXXXXX6789B"},
        MaskCase{"TwentyDigits", "12345678901234567890", "XXXXXXXXXXXXXXXX7890"},
        MaskCase{"CardTypedBeforeItsExpiry", "F-CCVI41111111111111111226/S1", "F-CCVIXXXXXXXXXXXXXXXX1226/S1"},
        MaskCase{"LongRun", "9999999999999999999999999999999999999999", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX9999"},
        MaskCase{"TwoRuns", "4111111111111111 5500000000000004", "XXXXXXXXXXXX1111 XXXXXXXXXXXX0004"},
        MaskCase{"SplitByDot", "411111111.1111111", "411111111.1111111"},
        MaskCase{"NoDigits", "*FF1", "*FF1"},
        MaskCase{"GroupedByBlanks", "F4111 1111 1111 1111*D1230", "FXXXX XXXX XXXX 1111*D1230"},
        MaskCase{"GroupedByDashes", "4111-1111-1111-1111", "XXXX-XXXX-XXXX-1111"},
        MaskCase{"AmexGroups", "CCX-3782 822463 10005*1A2B", "CCX-XXXX XXXXXX X0005*1A2B"},
        MaskCase{"ThirteenInGroups", "4222 2222 22222", "XXXX XXXX X2222"},
        MaskCase{"MixedSeparators", "4111 1111-1111 1111", "XXXX XXXX-XXXX 1111"},
        MaskCase{"GroupedBeforeItsExpiry", "4111 1111 1111 1111 1226", "XXXX XXXX XXXX XXXX 1226"},
        MaskCase{"TwelveDigitsInGroupsKept", "4111 1111 1111", "4111 1111 1111"},
        MaskCase{"DoubleBlankSplits", "4111  1111 1111 1111", "4111  1111 1111 1111"},
        MaskCase{"ShortFirstGroupStartsNothing", "100 200 300 400 500", "100 200 300 400 500"},
        MaskCase{"ShortGroupEndsTheNumber", "12 4111 1111 1111 1111 12", "12 XXXX XXXX XXXX 1111 12"},
        MaskCase{"AmountsOfAReceivableKept", "*MR TOTAL AMOUNT RECEIVABLE 3500 HKD /F;S$1000 /F;CK$2500",
                 "*MR TOTAL AMOUNT RECEIVABLE 3500 HKD /F;S$1000 /F;CK$2500"},
        MaskCase{"SegmentTimesKept", " 1 CX 251Y 05NOV HKGLHR HK1 2355 0545+1", " 1 CX 251Y 05NOV HKGLHR HK1 2355 0545+1"},
        MaskCase{"FareFiguresKept", "FBUFARE/USD500.00+EQ/HKD3900+TTL/+FC/HKG CX LON 257.07YRT",
                 "FBUFARE/USD500.00+EQ/HKD3900+TTL/+FC/HKG CX LON 257.07YRT"},
        MaskCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A reply's lines: a number the host's 64-column wrap cuts in two is still one number.
struct LinesMaskCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> logged;
};

class CardMaskAcrossLines : public ::testing::TestWithParam<LinesMaskCase> {};

TEST_P(CardMaskAcrossLines, MasksANumberCutByTheWrap)
{
    // The lines are masked as one text, so 411111111111 on one line and 1111 on the next still
    // count as 16 digits. Each line keeps its own length. Markers such as <CARRIAGE_RETURN/> and
    // <SOM/> between the digits do not break the number.
    EXPECT_EQ(MaskCardNumbersInLines(GetParam().lines), GetParam().logged);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Replies, CardMaskAcrossLines,
    ::testing::Values(
        LinesMaskCase{"CutAfterTwelveDigits",
                      {">*MR TOTAL AMOUNT RECEIVABLE 3868 HKD /F;S$1000 /F;F411111111111", "1111*D1229$2868", "TICKET MODIFIERS UPDATED"},
                      {">*MR TOTAL AMOUNT RECEIVABLE 3868 HKD /F;S$1000 /F;FXXXXXXXXXXXX", "1111*D1229$2868", "TICKET MODIFIERS UPDATED"}},
        LinesMaskCase{"CutAfterFourDigits", {"F4111", "111111111111"}, {"FXXXX", "XXXXXXXX1111"}},
        LinesMaskCase{"GroupsCutAtABlank", {"F4111 1111 1111 ", "1111*D1229"}, {"FXXXX XXXX XXXX ", "1111*D1229"}},
        LinesMaskCase{"CutAcrossAMarker", {"F41111111<CARRIAGE_RETURN/>", "<SOM/>11111111"},
                      {"FXXXXXXXX<CARRIAGE_RETURN/>", "<SOM/>XXXX1111"}},
        LinesMaskCase{"ShortRunsOnTwoLinesKept", {"TOTAL 3868", "FARE 3500"}, {"TOTAL 3868", "FARE 3500"}},
        LinesMaskCase{"WholeNumberOnOneLine", {"A", "F4111111111111111*D1229", "B"}, {"A", "FXXXXXXXXXXXX1111*D1229", "B"}},
        LinesMaskCase{"NoLines", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- the file of a run --------------------------------------------------

struct LoggedRun : ::testing::Test {
    // Declared first so it is destroyed last, after api and its log.
    TempFolder folder;
    FakeFactory factory;
    RecordingMessenger messenger;
    AgencyAPI api;
    // Returned by the log's clock lambda; a test changes it to set the time on the next open or
    // close line.
    std::string clock = "10:11:12";

    LoggedRun()
    {
        api.hostFactory = &factory;
        api.messenger = &messenger;
        // The run's log file is logs.txt in this folder.
        api.programFolder = folder.Path();
        api.log.SetClock([this] { return clock; });
    }
    std::string logPath() const { return folder.File("logs.txt"); }

    // Sign in, one card entry, one entry with a one-line reply, close.
    void Run()
    {
        // Replies are queued per command. Each ends with the >< prompt line, which kRunBlock shows
        // never reaches the log.
        factory.terminal.repliesFor["OP/W*"].push_back({" *GALILEO* <CARRIAGE_RETURN/>", "WORK AREA A", "><"});
        factory.terminal.repliesFor["TMU1FCCX370000000000028*D1204*A1234"].push_back(
            {">TMU1FCCX370000000000028*D1204*A1234", "TICKET MODIFIERS UPDATED", "><"});
        factory.terminal.repliesFor["FX1"].push_back({"><"});
        // Opening signs in with OP/W*, which becomes the first logged request.
        ASSERT_EQ(OpenHostConnection(api), "OK");
        SendTerminalCommand(api, "TMU1FCCX370000000000028*D1204*A1234");
        SendTerminalCommand(api, "FX1");
        // Changed before closing, so the close line shows a different time from the open line.
        clock = "10:15:00";
        CloseHostConnection(api);
    }
};

// Every line ends in CRLF. The card number is masked in both the request and the echoed reply.
// FX1's reply holds only the prompt, so only its heading is written.
const std::string kRunBlock = "************* Open log file at 10:11:12****************\r\n"
                              "?????????? Request ???????????\r\n"
                              "OP/W*\r\n"
                              "========== Response ==========\r\n"
                              " *GALILEO* <CARRIAGE_RETURN/>\r\n"
                              "WORK AREA A\r\n"
                              "?????????? Request ???????????\r\n"
                              "TMU1FCCXXXXXXXXXXXX0028*D1204*A1234\r\n"
                              "========== Response ==========\r\n"
                              ">TMU1FCCXXXXXXXXXXXX0028*D1204*A1234\r\n"
                              "TICKET MODIFIERS UPDATED\r\n"
                              "?????????? Request ???????????\r\n"
                              "FX1\r\n"
                              "========== Response ==========\r\n"
                              "************* Close log file at 10:15:00**************\r\n";

TEST_F(LoggedRun, WritesTheExactLinesOfARun)
{
    Run();

    EXPECT_EQ(ReadFileBytes(logPath()), kRunBlock);
    // The host and the actions box get the card number in full; only the file is masked.
    EXPECT_EQ(factory.terminal.sent[1], "TMU1FCCX370000000000028*D1204*A1234");
    // No message is shown, because the log file could be written.
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(LoggedRun, TwoRunsAppendTwoBlocks)
{
    {
        // This content must survive: each run appends a block rather than replacing the file.
        std::ofstream earlier(logPath(), std::ios::binary);
        earlier << "EARLIER\r\n";
    }
    Run();
    // Run left the clock at 10:15:00; resetting it makes the second block identical to the first.
    clock = "10:11:12";
    Run();

    EXPECT_EQ(ReadFileBytes(logPath()), "EARLIER\r\n" + kRunBlock + kRunBlock);
}

TEST_F(LoggedRun, EmptyEntryWritesAnEmptyLine)
{
    // A sign-in reply without the usual banner makes OpenHostConnection return the reply's text
    // instead of OK, yet the log is still written.
    factory.terminal.repliesFor["OP/W*"].push_back({"SIGN IN", "><"});
    ASSERT_EQ(OpenHostConnection(api), "SIGN IN");
    // Unkeyed queue: it answers a command that has no reply of its own, here the empty entry.
    factory.terminal.replies.push_back({"INVALID FORMAT", "><"});
    SendTerminalCommand(api, "");
    CloseHostConnection(api);

    // The empty request is written as an empty CRLF line between its two headings.
    EXPECT_EQ(ReadFileBytes(logPath()), "************* Open log file at 10:11:12****************\r\n"
                                        "?????????? Request ???????????\r\nOP/W*\r\n"
                                        "========== Response ==========\r\nSIGN IN\r\n"
                                        "?????????? Request ???????????\r\n\r\n"
                                        "========== Response ==========\r\nINVALID FORMAT\r\n"
                                        "************* Close log file at 10:11:12**************\r\n");
}

TEST(TransactionLogClock, DefaultsToTheLocaleTimeOfDay)
{
    TempFolder folder;
    TransactionLog log;
    log.OpenLog(folder.File("logs.txt"));
    log.CloseLog();

    const std::string text = ReadFileBytes(folder.File("logs.txt"));
    const std::string open = "************* Open log file at ";
    // rfind from position 0 returns 0 only when the text starts with open.
    ASSERT_EQ(text.rfind(open, 0), 0u) << text;
    const size_t end = text.find("****************\r\n", open.size());
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_GT(end, open.size()) << "no time in " << text;
}

TEST(TransactionLogLines, LinesAreMaskedAndNothingHappensWhileClosed)
{
    TempFolder folder;
    TransactionLog log;
    int problems = 0;
    log.SetProblemReporter([&](const std::string&) { ++problems; });
    log.SetClock([] { return "T"; });
    FakeTerminal terminal;
    terminal.SetCurrentReply({"A", "><"});

    // Before OpenLog every call is ignored: no file appears and the reporter is never called.
    log.WriteLogLine("before");
    log.LogRequest("before");
    log.LogResponse(terminal);
    log.CloseLog();
    EXPECT_FALSE(std::filesystem::exists(folder.File("logs.txt")));

    log.OpenLog(folder.File("logs.txt"));
    log.WriteLogLine("card 4111111111111111 end");
    log.CloseLog();
    // A second close, and any write after closing, add nothing to the file.
    log.CloseLog();
    log.WriteLogLine("after");

    EXPECT_EQ(ReadFileBytes(folder.File("logs.txt")), "************* Open log file at T****************\r\n"
                                                      "card XXXXXXXXXXXX1111 end\r\n"
                                                      "************* Close log file at T**************\r\n");
    EXPECT_EQ(problems, 0);
}

TEST(TransactionLogLines, AReplyIsMaskedAcrossItsWrappedLines)
{
    TempFolder folder;
    TransactionLog log;
    log.SetClock([] { return "T"; });
    log.OpenLog(folder.File("logs.txt"));
    FakeTerminal terminal;
    // The first line ends 12 digits into the number and the second begins with its last four, so
    // both lines are masked as one number.
    terminal.SetCurrentReply({">*MR /F;F411111111111", "1111*D1229$2868", "><"});
    log.LogResponse(terminal);
    // Lines are given directly rather than read from a terminal. The blank-joined groups across
    // both lines are masked the same way, and the >< line is dropped.
    log.LogResponseLines({"F4111 1111", " 1111 1111", "><"});
    log.CloseLog();

    EXPECT_EQ(ReadFileBytes(folder.File("logs.txt")), "************* Open log file at T****************\r\n"
                                                      "========== Response ==========\r\n"
                                                      ">*MR /F;FXXXXXXXXXXXX\r\n"
                                                      "1111*D1229$2868\r\n"
                                                      "========== Response ==========\r\n"
                                                      "FXXXX XXXX\r\n"
                                                      " XXXX 1111\r\n"
                                                      "************* Close log file at T**************\r\n");
}

// A terminal that fails while its reply is logged: the lines read so far stay, nothing escapes.
TEST(TransactionLogLines, FailingTerminalEndsTheLoggedReply)
{
    TempFolder folder;
    TransactionLog log;
    log.SetClock([] { return "T"; });
    test::FailingTerminal terminal;
    terminal.lines = {"FIRST", "SECOND", "THIRD", "><"};
    // As the expected file shows, reading fails once FIRST has been read; FIRST stays in the log.
    terminal.failFrom = 1;

    log.OpenLog(folder.File("logs.txt"));
    // The terminal's failure must stay inside LogResponse.
    EXPECT_NO_THROW(log.LogResponse(terminal));
    // Now the reply fails before any line is read, so only its heading is written.
    terminal.failCount = true;
    EXPECT_NO_THROW(log.LogResponse(terminal));
    log.CloseLog();

    EXPECT_EQ(ReadFileBytes(folder.File("logs.txt")), "************* Open log file at T****************\r\n"
                                                      "========== Response ==========\r\nFIRST\r\n"
                                                      "========== Response ==========\r\n"
                                                      "************* Close log file at T**************\r\n");
}

// ---- a log that cannot be written -----------------------------------------

TEST_F(LoggedRun, UnwritableFolderIsReportedOnceAndTheToolStillWorks)
{
    // A plain file where the folder should be: the log cannot be created, even for root.
    const std::string notAFolder = folder.File("program");
    // A file created where the program folder should be, so logs.txt cannot be placed under it.
    std::ofstream(notAFolder) << "x";
    api.programFolder = notAFolder;
    factory.terminal.repliesFor["OP/W*"].push_back({" *GALILEO*", "><"});
    factory.terminal.replies.push_back({"DATA ACCEPTED", "><"});

    ASSERT_EQ(OpenHostConnection(api), "OK");
    SendTerminalCommand(api, "ER");
    // The lower-case search still matches DATA ACCEPTED, so the unwritable log does not disturb
    // the run.
    EXPECT_TRUE(ReplyContainsText(api, "data accepted"));
    CloseHostConnection(api);

    // Opening, sending and closing all meet the unwritable log, yet only one message is shown.
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text,
              "Tolvik cannot write its log file logs.txt in " + notAFolder + ". This run is not being logged.");
    EXPECT_EQ(messenger.shown[0].caption, "Tolvik");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(messenger.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(api.strLastCommand, "ER");
}

TEST(TransactionLogProblems, FailedWritesAreReportedOnce)
{
    // /dev/full accepts the open but fails every write for lack of space. Machines without it skip
    // the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this machine";
    TransactionLog log;
    std::vector<std::string> problems;
    log.SetProblemReporter([&](const std::string& what) { problems.push_back(what); });
    log.SetClock([] { return "T"; });

    log.OpenLog("/dev/full"); // opens, but every write fails: a full disk
    log.LogRequest("FX1");
    log.WriteLogLine("more");
    log.CloseLog();

    // The failed write is reported once and closes the log, so the later WriteLogLine and CloseLog
    // report nothing more.
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_FALSE(log.IsOpen());
}

} // namespace
} // namespace tolvik
