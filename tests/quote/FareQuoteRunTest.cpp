/*
 * Tests the fare quote run. It sends the built entry and checks the host accepted it. Then it asks
 * the booking's stored fare list over the XML channel for the newest fare number, displays that
 * fare with *FF, pages with MD, and stores the lines, number and nett values on the API. Also
 * covered are the messages for refused entries and failed calls, and cancelling stored fares with
 * FX. StartToQuote is tested as well: it checks the nett boxes and FMR, cancels earlier fares,
 * quotes and chooses a screen. Each test or case uses a QuoteHarness scripted with terminal
 * replies and channel responses.
 */
#include "quote/FareQuoteRun.h"
#include "tests/quote/QuoteTestSupport.h"

#include <algorithm>

namespace tolvik::test {
namespace {

// Entries the builder makes from the standard booking; the published one ends with segment 2's
// fare basis.
constexpr const char* kPrivateEntry = "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2";
constexpr const char* kPublishedEntry = "FQP1.2*CH.3/CCX:N/S1.2@YEE6M";
// The echoed entry, then a second line starting with three blanks and PSGR, which is what makes a
// reply count as accepted.
const std::vector<std::string> kQuoteReply{kPrivateEntry, "   PSGR  FARE      TAXES     TOTAL", "><"};
// One display page; the <CARRIAGE_RETURN/> marker is removed from the stored line.
const std::vector<std::string> kDisplay{"FQ-1 ", ">*FF3<CARRIAGE_RETURN/>", "    NVB NVA", "><"};

class FareQuoteRunTest : public QuoteTest {
protected:
    FareQuoteRunTest() { StandardBooking(); }

    // The host accepts `entry`, holds fares 1, 2 and 12 and displays fare 12 as `pages`.
    void ScriptAcceptedQuote(const std::string& entry, std::vector<std::vector<std::string>> pages = {kDisplay})
    {
        std::vector<std::string> reply = kQuoteReply;
        // The first reply line echoes the entry actually sent.
        reply[0] = entry;
        terminal->repliesFor[entry].push_back(reply);
        channel->responses.push_back({"<Action>I</Action>", StoredFareList({"1", "2", "12"})});
        // The first page answers *FF12; every further page answers one MD, in order.
        terminal->repliesFor["*FF12"].push_back(pages.front());
        for (size_t i = 1; i < pages.size(); ++i)
            terminal->repliesFor["MD"].push_back(pages[i]);
    }
};

TEST_F(FareQuoteRunTest, PrivateRunStoresFareNumberLinesAndNett)
{
    ScriptAcceptedQuote(kPrivateEntry);
    selection.quote.nettAi = " AI123 ";
    selection.quote.nettVc = " VC9 ";

    EXPECT_EQ(RunPrivateQuote(api.Work(), selection), "OK");

    EXPECT_EQ(terminal->sent, (std::vector<std::string>{kPrivateEntry, "*FF12"}));
    // Only the *FF12 display is read through FetchText.
    EXPECT_EQ(terminal->fetchTextAfter, std::vector<std::string>{"*FF12"});
    EXPECT_EQ(api.strPrivateFareNum, "12");
    EXPECT_TRUE(api.isPrivateQuoteRead);
    EXPECT_EQ(api.arrPrivateQuoteLines, (std::vector<std::string>{"FQ-1 ", ">*FF3", "    NVB NVA", "><"}));
    // A private run stores the nett boxes trimmed.
    EXPECT_EQ(api.strNettAi, "AI123");
    EXPECT_EQ(api.strNettVc, "VC9");
    // A private run leaves the published fare number as it was.
    EXPECT_EQ(api.strPublishedFareNum, "UNKNOWN");
    EXPECT_TRUE(messenger.shown.empty());
    ASSERT_EQ(channel->requests.size(), 1u);
    // One request for the stored fare list, sent with the API's application header.
    EXPECT_EQ(channel->requests[0], "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>I</Action>"
                                    "</DisplayAction></FareRedisplayMods></AgencyPNRBFDisplay_7_0>");
    EXPECT_EQ(channel->headers[0], api.strApplicationHeader);
}

TEST_F(FareQuoteRunTest, PublishedRunUsesItsOwnStateAndLeavesNettAlone)
{
    ScriptAcceptedQuote(kPublishedEntry);
    api.strNettAi = "KEPT";
    selection.quote.nettAi = "NEW";

    EXPECT_EQ(RunPublishedQuote(api.Work(), selection), "OK");

    EXPECT_EQ(terminal->sent, (std::vector<std::string>{kPublishedEntry, "*FF12"}));
    EXPECT_EQ(api.strPublishedFareNum, "12");
    EXPECT_TRUE(api.isPublishedQuoteRead);
    EXPECT_EQ(api.arrPublishedQuoteLines.size(), 4u);
    EXPECT_FALSE(api.isPrivateQuoteRead);
    EXPECT_EQ(api.strPrivateFareNum, "UNKNOWN");
    EXPECT_EQ(api.strNettAi, "KEPT");
    // The builder still rewrote the private stored entry, which carries @YEE6M on a published
    // quote.
    EXPECT_EQ(api.strPrivateQuoteCommand, "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2@YEE6M");
}

TEST_F(FareQuoteRunTest, ReplyCheckWantsThreeBlanksAndPsgrOnTheSecondLine)
{
    struct Case {
        const char* name;
        std::vector<std::string> reply;
        bool accepted;
    };
    // Accepted only when the second line begins with exactly three blanks and PSGR in capitals. A
    // reply of fewer than two lines is refused.
    const std::vector<Case> cases{
        {"heading on line 2", {"x", "   PSGR"}, true},
        {"no blanks", {"x", "PSGR  FARE"}, false},
        {"lower case", {"x", "   psgr  FARE"}, false},
        {"heading on the first line", {"   PSGR  FARE", "   1 ADT"}, false},
        {"second line too short", {"x", "   PSG"}, false},
        {"one-line reply", {"NO VALID FARE FOR INPUT CRITERIA"}, false},
        {"empty reply", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteHarness h;
        h.StandardBooking();
        // Earlier private state, set so that a refusal can be shown to leave all of it unchanged,
        // nett included.
        h.api.strPrivateFareNum = "7";
        h.api.arrPrivateQuoteLines = {"old"};
        h.api.isPrivateQuoteRead = true;
        h.api.strNettAi = "OLD";
        h.selection.quote.nettAi = "NEW";
        h.terminal->repliesFor[kPrivateEntry].push_back(c.reply);
        h.channel->responses.push_back({"<Action>I</Action>", StoredFareList({"2"})});

        const std::string result = RunPrivateQuote(h.api.Work(), h.selection);

        EXPECT_EQ(result, c.accepted ? "OK" : "FAIL");
        if (c.accepted)
            continue;
        // A refused entry stops the run before the fare list or the display.
        EXPECT_EQ(h.terminal->sent, std::vector<std::string>{kPrivateEntry});
        EXPECT_EQ(h.api.strPrivateFareNum, "7");
        EXPECT_EQ(h.api.arrPrivateQuoteLines, std::vector<std::string>{"old"});
        EXPECT_TRUE(h.api.isPrivateQuoteRead);
        EXPECT_EQ(h.api.strNettAi, "OLD");
        ASSERT_EQ(h.messenger.shown.size(), 1u);
        EXPECT_EQ(h.messenger.shown[0].caption, "Failed Private Fare Quote");
        EXPECT_EQ(h.messenger.shown[0].icon, MessageIcon::Error);
        // The message starts with a [Command] line, then the entry.
        EXPECT_EQ(h.messenger.shown[0].text.rfind("[Command] \r\n" + std::string(kPrivateEntry), 0), 0u);
    }
}

TEST_F(FareQuoteRunTest, PublishedRefusalHasItsOwnTitle)
{
    terminal->repliesFor[kPublishedEntry].push_back({"NO FARES", "><"});
    EXPECT_EQ(RunPublishedQuote(api.Work(), selection), "FAIL");
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].caption, "Failed Published Fare Quote");
}

TEST_F(FareQuoteRunTest, ThreePagesJoinedWithoutContinuationLinesOrOverlap)
{
    // Each page but the last ends in a continuation line starting with ), which asks for another
    // MD. Continuation lines are dropped, the repeat of P1 C atop page 2 is stored once, and the
    // >< ending page 3 is kept.
    ScriptAcceptedQuote(kPrivateEntry, {
                                           {"P1 A", "P1 B", "P1 C<CARRIAGE_RETURN/>", ")><"},
                                           {"P1 C<CARRIAGE_RETURN/>", "P2 D", "P2 E", ")"},
                                           {"P3 F", "P3 G", "><"},
                                       });
    EXPECT_EQ(RunPrivateQuote(api.Work(), selection), "OK");
    EXPECT_EQ(terminal->sent, (std::vector<std::string>{kPrivateEntry, "*FF12", "MD", "MD"}));
    EXPECT_EQ(api.arrPrivateQuoteLines,
              (std::vector<std::string>{"P1 A", "P1 B", "P1 C", "P2 D", "P2 E", "P3 F", "P3 G", "><"}));
    // FetchText is used once, for the first page only.
    EXPECT_EQ(terminal->fetchTextCalls, 1);
}

TEST_F(FareQuoteRunTest, PageWhoseOnlyOverlapIsItsLastLineAddsNothing)
{
    // Page 2 repeats ")1" (the stored second-to-last line) only as its last
    // line: the ")" line goes, nothing is added, and ")1" now leads to page 3.
    ScriptAcceptedQuote(kPrivateEntry, {
                                           {"A", ")1", ")"},
                                           {"Z", ")1"},
                                           {"A", "C"},
                                       });
    EXPECT_EQ(RunPrivateQuote(api.Work(), selection), "OK");
    EXPECT_EQ(terminal->sent, (std::vector<std::string>{kPrivateEntry, "*FF12", "MD", "MD"}));
    // The stored lines end as page 3 alone.
    EXPECT_EQ(api.arrPrivateQuoteLines, (std::vector<std::string>{"A", "C"}));
}

TEST_F(FareQuoteRunTest, DisplaysWithoutSecondToLastLineEndCleanly)
{
    {
        SCOPED_TRACE("empty display");
        QuoteHarness h;
        h.StandardBooking();
        h.terminal->repliesFor[kPrivateEntry].push_back(kQuoteReply);
        h.channel->responses.push_back({"<Action>I</Action>", StoredFareList({"12"})});
        // An empty display still returns OK, but nothing is stored and the quote is not marked
        // read.
        h.terminal->repliesFor["*FF12"].push_back({});
        EXPECT_EQ(RunPrivateQuote(h.api.Work(), h.selection), "OK");
        EXPECT_FALSE(h.api.isPrivateQuoteRead);
        EXPECT_TRUE(h.api.arrPrivateQuoteLines.empty());
        EXPECT_EQ(h.terminal->sent.back(), "*FF12");
    }
    {
        SCOPED_TRACE("only line is a continuation: the next page is taken whole");
        QuoteHarness h;
        h.StandardBooking();
        h.terminal->repliesFor[kPrivateEntry].push_back(kQuoteReply);
        h.channel->responses.push_back({"<Action>I</Action>", StoredFareList({"12"})});
        h.terminal->repliesFor["*FF12"].push_back({")"});
        // A page holding only ) adds nothing, so this MD page becomes the whole display.
        h.terminal->repliesFor["MD"].push_back({"X", "Y"});
        EXPECT_EQ(RunPrivateQuote(h.api.Work(), h.selection), "OK");
        EXPECT_EQ(h.api.arrPrivateQuoteLines, (std::vector<std::string>{"X", "Y"}));
    }
    {
        SCOPED_TRACE("a host that never stops paging");
        QuoteHarness h;
        h.StandardBooking();
        h.terminal->repliesFor[kPrivateEntry].push_back(kQuoteReply);
        h.channel->responses.push_back({"<Action>I</Action>", StoredFareList({"12"})});
        h.terminal->repliesFor["*FF12"].push_back({")"});
        // Every unscripted MD is answered with ), so paging stops after 100 MD entries and the run
        // still returns OK.
        h.terminal->fallback = {")"};
        EXPECT_EQ(RunPrivateQuote(h.api.Work(), h.selection), "OK");
        EXPECT_EQ(std::count(h.terminal->sent.begin(), h.terminal->sent.end(), "MD"), 100);
        EXPECT_EQ(h.api.arrPrivateQuoteLines, std::vector<std::string>{")"});
    }
}

TEST_F(FareQuoteRunTest, FailedSendsAreReportedWithTheirNumberInHex)
{
    struct Case {
        const char* name;
        const char* failingEntry;
        // Shown in decimal and as 32-bit hex: -2147467259 is 80004005, 91 is 5B, -1 is FFFFFFFF.
        int32_t number;
        const char* message;
        // Entries sent before the failing one; the failing entry itself is not recorded.
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases{
        {"quote entry, negative number",
         kPrivateEntry,
         -2147467259,
         "Error (-2147467259) Unspecified error\r\nError Code in Hex - 80004005",
         {}},
        {"display entry, small number",
         "*FF12",
         91,
         "Error (91) Unspecified error\r\nError Code in Hex - 5B",
         {kPrivateEntry}},
        {"further page",
         "MD",
         -1,
         "Error (-1) Unspecified error\r\nError Code in Hex - FFFFFFFF",
         {kPrivateEntry, "*FF12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteHarness h;
        h.StandardBooking();
        h.terminal->repliesFor[kPrivateEntry].push_back(kQuoteReply);
        h.channel->responses.push_back({"<Action>I</Action>", StoredFareList({"12"})});
        h.terminal->repliesFor["*FF12"].push_back({"A", "B", ")"});
        // failOn makes the send of that entry fail with the given number and text.
        h.terminal->failOn.emplace(c.failingEntry, HostCallError(c.number, "Unspecified error"));

        EXPECT_EQ(RunPrivateQuote(h.api.Work(), h.selection), "FAIL");
        EXPECT_EQ(h.terminal->sent, c.sent);
        ASSERT_EQ(h.messenger.shown.size(), 1u);
        EXPECT_EQ(h.messenger.shown[0].text, c.message);
        EXPECT_EQ(h.messenger.shown[0].caption, "Tolvik");
        EXPECT_EQ(h.messenger.shown[0].buttons, MessageButtons::Ok);
        // A failed run stores no nett values.
        EXPECT_EQ(h.api.strNettAi, "");
        // The fare list is asked for only after the quote entry went through.
        EXPECT_EQ(h.channel->requests.empty(), c.sent.empty());
    }
}

TEST_F(FareQuoteRunTest, FailedReadsAndRequestsEndTheRunAsFail)
{
    {
        SCOPED_TRACE("GetLine fails");
        QuoteHarness h;
        h.StandardBooking();
        h.terminal->repliesFor[kPrivateEntry].push_back(kQuoteReply);
        // Reading the quote reply fails, and the message carries that read error's number.
        h.terminal->failGetLine = true;
        EXPECT_EQ(RunPrivateQuote(h.api.Work(), h.selection), "FAIL");
        ASSERT_FALSE(h.messenger.shown.empty());
        EXPECT_EQ(h.messenger.shown.back().text.rfind("Error (-2147417848) ", 0), 0u);
    }
    {
        SCOPED_TRACE("fare number request fails");
        QuoteHarness h;
        h.StandardBooking();
        h.terminal->repliesFor[kPrivateEntry].push_back(kQuoteReply);
        // A failing list request gives the error message, then the stored-fare warning, and no
        // display is sent.
        h.channel->fail = true;
        EXPECT_EQ(RunPrivateQuote(h.api.Work(), h.selection), "FAIL");
        EXPECT_EQ(h.terminal->sent, std::vector<std::string>{kPrivateEntry});
        const std::vector<std::string> messages = h.MessageTexts();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], "Error (-2147467259) Unspecified error\r\nError Code in Hex - 80004005");
        EXPECT_EQ(messages[1].rfind("The host stored a fare for FQP", 0), 0u);
        EXPECT_EQ(h.api.strPrivateFareNum, "UNKNOWN");
    }
}

TEST_F(FareQuoteRunTest, LostFareNumberIsAskedAgainThenReported)
{
    // Warning naming the entry, shown when the fare number is still missing after the second ask.
    const std::string warning = "The host stored a fare for " + std::string(kPrivateEntry)
                                + " but its number could not be read. That stored fare may remain in the booking: "
                                  "please check the booking's stored fares.";
    const std::string failure = "Error (-2147467259) Unspecified error\r\nError Code in Hex - 80004005";
    const std::string list12 = StoredFareList({"12"}), broken = "<AgencyPNRBFDisplay_7_0><oops>",
                      none = StoredFareList({});
    struct Case {
        const char* name;
        int failing;                        // requests that fail before the answers below are used
        std::vector<std::string> responses; // answers to the fare-list requests, in order
        std::vector<std::string> messages;  // empty: the run goes on with fare 12
    };
    // Every case makes exactly two list requests. A failure, an unreadable answer or a list
    // without the fare on the first ask leads to one more ask. A second miss ends the run with
    // FAIL before the display, showing one error message at most, then the warning.
    const std::vector<Case> cases{
        {"first request fails", 1, {list12}, {}},
        {"first response unparsable", 0, {broken, list12}, {}},
        {"first list without the fare", 0, {none, list12}, {}},
        {"both requests fail", 2, {}, {failure, warning}},
        {"both responses unparsable", 0, {broken, broken}, {"DOM Error: loadXML - ", warning}},
        {"fails, then no fare listed", 1, {none}, {warning}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteHarness h;
        h.StandardBooking();
        h.terminal->repliesFor[kPrivateEntry].push_back(kQuoteReply);
        h.terminal->repliesFor["*FF12"].push_back(kDisplay);
        // This many requests fail before the handler answers any.
        h.channel->failNext = c.failing;
        size_t answered = 0;
        // Answers requests in order; at throws if more requests are made than scripted.
        auto respond = [&](const std::string&) { return c.responses.at(answered++); };
        h.channel->handler = respond;

        const std::string result = RunPrivateQuote(h.api.Work(), h.selection);

        EXPECT_EQ(h.channel->requests.size(), 2u);
        EXPECT_EQ(h.MessageTexts(), c.messages);
        if (c.messages.empty()) {
            EXPECT_EQ(result, "OK");
            EXPECT_EQ(h.api.strPrivateFareNum, "12");
            EXPECT_EQ(h.terminal->sent, (std::vector<std::string>{kPrivateEntry, "*FF12"}));
        } else {
            EXPECT_EQ(result, "FAIL");
            EXPECT_EQ(h.api.strPrivateFareNum, "UNKNOWN");
            EXPECT_EQ(h.terminal->sent, std::vector<std::string>{kPrivateEntry});
            EXPECT_FALSE(h.api.isPrivateQuoteRead);
        }
    }
}

TEST_F(FareQuoteRunTest, TakeStoredFareNumberNamesTheEntryAndKeepsCountingFromTheList)
{
    channel->responses.push_back({"<Action>I</Action>", StoredFareList({"1", "2", "12"})});
    // Fares 1, 2 and 12 give 12, with no message.
    EXPECT_EQ(TakeStoredFareNumber(api, "FQP1*CH"), std::optional<int32_t>(12));
    EXPECT_TRUE(messenger.shown.empty());

    channel->responses.clear();
    // An empty list on every ask: nothing is found and the warning names the entry. This second
    // call made two requests, three in all.
    channel->fallback = StoredFareList({});
    EXPECT_EQ(TakeStoredFareNumber(api, "FQP1*CH"), std::nullopt);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_NE(messenger.shown[0].text.find("for FQP1*CH but"), std::string::npos);
    EXPECT_EQ(channel->requests.size(), 3u);
}

TEST_F(FareQuoteRunTest, NothingTickedSendsNoStaleEntry)
{
    // A stale stored entry must not be sent when the new build is refused.
    api.strPrivateQuoteCommand = "FQP9/CCX:P/S1";
    for (auto& row : selection.names.rows)
        row.ticked = false;
    EXPECT_EQ(RunPrivateQuote(api.Work(), selection), "FAIL");
    EXPECT_TRUE(terminal->sent.empty());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Please select at least one customer name and one flight"});
}

TEST_F(FareQuoteRunTest, LatestStoredFareNumber)
{
    struct Case {
        const char* name;
        std::vector<std::string> fareNums;
        const char* expected;
    };
    // Returns the largest fare number with a leading blank, or 0 when there is none. Numbers are
    // trimmed and rounded to even, so 2.5 gives 2 and 2.7 gives 3. Texts that do not parse, or
    // that exceed 32 bits, are skipped.
    const std::vector<Case> cases{
        {"1, 2, 12", {"1", "2", "12"}, " 12"},
        {"out of order", {"12", "3"}, " 12"},
        {"no stored fare", {}, " 0"},
        {"2.7 after 1 is taken as 3", {"1", "2.7"}, " 3"},
        {"2.7 after 2 changes nothing", {"2", "2.7"}, " 2"},
        {"2.5 after 1 rounds to even", {"1", "2.5"}, " 2"},
        {"non-numeric skipped", {"abc", "4", ""}, " 4"},
        {"blanks around", {" 5 "}, " 5"},
        {"beyond 32 bits skipped", {"3", "99999999999"}, " 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteHarness h;
        h.channel->responses.push_back({"<Action>I</Action>", StoredFareList(c.fareNums)});
        EXPECT_EQ(GetLatestStoredFareNum(h.api), c.expected);
        EXPECT_TRUE(h.messenger.shown.empty());
    }
}

TEST_F(FareQuoteRunTest, LatestStoredFareNumberFailures)
{
    // Malformed XML returns an empty string and shows the loadXML error. A failing channel then
    // returns empty with the error code message.
    channel->fallback = "<AgencyPNRBFDisplay_7_0><FareNum>3</AgencyPNRBFDisplay_7_0>";
    EXPECT_EQ(GetLatestStoredFareNum(api), "");
    channel->fail = true;
    EXPECT_EQ(GetLatestStoredFareNum(api), "");
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"DOM Error: loadXML - ", "Error (-2147467259) Unspecified error\r\n"
                                                                 "Error Code in Hex - 80004005"}));
    EXPECT_EQ(messenger.shown[0].caption, "Tolvik");
}

TEST_F(FareQuoteRunTest, CancellingStoredFares)
{
    api.strPrivateFareNum = " 3 ";
    api.strPublishedFareNum = "12";
    // Each cancel sends FX with the trimmed number and, on success, sets the number to UNKNOWN.
    // The second private cancel therefore sends nothing yet returns true.
    EXPECT_TRUE(CancelPrivateStoredFare(api, api));
    EXPECT_TRUE(CancelPrivateStoredFare(api, api));
    EXPECT_TRUE(CancelPublishedStoredFare(api, api));
    EXPECT_EQ(terminal->sent, (std::vector<std::string>{"FX3", "FX12"}));
    EXPECT_EQ(api.strPrivateFareNum, "UNKNOWN");
    EXPECT_EQ(api.strPublishedFareNum, "UNKNOWN");

    // An empty or non-numeric number sends no FX, returns true and is left as it was.
    api.strPrivateFareNum = "";
    api.strPublishedFareNum = "3A";
    EXPECT_TRUE(CancelPrivateStoredFare(api, api));
    EXPECT_TRUE(CancelPublishedStoredFare(api, api));
    EXPECT_EQ(terminal->sent.size(), 2u);
    EXPECT_EQ(api.strPrivateFareNum, "");
    EXPECT_EQ(api.strPublishedFareNum, "3A");
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(FareQuoteRunTest, FailedCancelKeepsTheFareNumber)
{
    api.strPrivateFareNum = "4";
    terminal->failOn.emplace("FX4", HostCallError(5, "Access denied"));
    // A failed FX returns false, keeps the number and shows the error with its hex code.
    EXPECT_FALSE(CancelPrivateStoredFare(api, api));
    EXPECT_EQ(api.strPrivateFareNum, "4");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error (5) Access denied\r\nError Code in Hex - 5"});
}

class StartToQuoteTest : public FareQuoteRunTest {};

TEST_F(StartToQuoteTest, NettRemittanceChecks)
{
    struct Case {
        const char* name;
        bool nett01;
        const char* ai;
        const char* vc;
        const char* message; // nullptr: passes on to quoting
    };
    // AI and VC are trimmed and their lengths added: 10 + 4 = 14 passes, 10 + 5 = 15 is refused.
    // An AI of blanks is empty and refused. With nett02 chosen the boxes are not checked.
    const std::vector<Case> cases{
        {"10 + 4 pass", true, "ABCDEFGHIJ", "1234", nullptr},
        {"10 + 5 refused", true, "ABCDEFGHIJ", "12345", "AI and VC string is longer than 14 charachters"},
        {"blanks do not count", true, "  ABCDEFGHIJ  ", " 1234  ", nullptr},
        {"AI alone of 14", true, "ABCDEFGHIJKLMN", "", nullptr},
        {"empty AI", true, "   ", "12", "Please fill in AI data"},
        {"TC chosen: boxes not looked at", false, "", "123456789012345", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteHarness h;
        h.StandardBooking();
        h.selection.quote.nett01 = c.nett01;
        h.selection.quote.nett02 = !c.nett01;
        h.selection.quote.nettAi = c.ai;
        h.selection.quote.nettVc = c.vc;
        // Every passing case reaches the host with the private entry, whose refusal still returns
        // the single private screen.
        h.terminal->repliesFor[kPrivateEntry].push_back({"NO FARES", "><"});

        const StartToQuoteResult result = StartToQuote(h.api.Work(), h.selection);

        if (c.message) {
            EXPECT_EQ(result.screen, StartToQuoteResult::Screen::None);
            EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(h.messenger.shown[0].caption, "Tolvik");
            EXPECT_EQ(h.messenger.shown[0].icon, MessageIcon::None);
            EXPECT_TRUE(h.terminal->sent.empty());
        } else {
            EXPECT_EQ(result.screen, StartToQuoteResult::Screen::SinglePrivateQuote);
            EXPECT_EQ(h.terminal->sent, std::vector<std::string>{kPrivateEntry});
        }
    }
}

TEST_F(StartToQuoteTest, StopsBeforeTheHostWhenBuilderOrFmrRefuse)
{
    {
        SCOPED_TRACE("FMR not chosen");
        QuoteHarness h;
        h.StandardBooking();
        // Clearing fmrNo is refused before anything is sent, even the cancel of stored fare 3.
        h.selection.names.fmrNo = false;
        h.api.strPrivateFareNum = "3";
        EXPECT_EQ(StartToQuote(h.api.Work(), h.selection).screen, StartToQuoteResult::Screen::None);
        EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{"Please select FMR."});
        EXPECT_TRUE(h.terminal->sent.empty());
        EXPECT_EQ(h.api.strPrivateFareNum, "3");
    }
    {
        SCOPED_TRACE("no segment ticked");
        QuoteHarness h;
        h.StandardBooking();
        h.selection.flights.rows[0].ticked = h.selection.flights.rows[1].ticked = false;
        EXPECT_EQ(StartToQuote(h.api.Work(), h.selection).screen, StartToQuoteResult::Screen::None);
        EXPECT_EQ(h.MessageTexts(),
                  std::vector<std::string>{"Please select at least one customer name and one flight"});
        EXPECT_TRUE(h.terminal->sent.empty());
    }
}

TEST_F(StartToQuoteTest, RefusedQuoteShowsNoInformationWithNextDisabled)
{
    api.strPrivateFareNum = "5";
    api.strPublishedFareNum = "6";
    terminal->repliesFor[kPrivateEntry].push_back({"NO VALID FARE", "><"});

    const StartToQuoteResult result = StartToQuote(api.Work(), selection);

    // The stored private fare, then the published one, is cancelled before the new entry is sent.
    EXPECT_EQ(terminal->sent, (std::vector<std::string>{"FX5", "FX6", kPrivateEntry}));
    EXPECT_EQ(result.screen, StartToQuoteResult::Screen::SinglePrivateQuote);
    // A refused quote still opens the screen, with Next disabled and a fixed text.
    EXPECT_FALSE(result.nextEnabled);
    EXPECT_TRUE(result.setText);
    EXPECT_EQ(result.text, "No information available.");
}

TEST_F(StartToQuoteTest, FailedCancelEndsTheHandlingAndKeepsTheFare)
{
    struct Case {
        const char* name;
        const char* failingEntry;
        // A successful private cancel has already made the private number UNKNOWN before the
        // published cancel fails.
        const char* privateAfter;
        const char* publishedAfter;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases{
        {"private cancel fails", "FX1", "1", "2", {}},
        {"published cancel fails", "FX2", "UNKNOWN", "2", {"FX1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteHarness h;
        h.StandardBooking();
        h.api.strPrivateFareNum = "1";
        h.api.strPublishedFareNum = "2";
        // The failing cancel ends StartToQuote: no quote is sent and no fare list is asked for.
        h.terminal->failOn.emplace(c.failingEntry, HostCallError(-100, "Host link lost"));
        h.terminal->repliesFor[kPrivateEntry].push_back(kQuoteReply);
        h.channel->responses.push_back({"<Action>I</Action>", StoredFareList({"1", "2", "3"})});

        const StartToQuoteResult result = StartToQuote(h.api.Work(), h.selection);

        EXPECT_EQ(result.screen, StartToQuoteResult::Screen::None);
        EXPECT_EQ(h.terminal->sent, c.sent);
        EXPECT_TRUE(h.channel->requests.empty());
        EXPECT_EQ(h.api.strPrivateFareNum, c.privateAfter);
        EXPECT_EQ(h.api.strPublishedFareNum, c.publishedAfter);
        EXPECT_EQ(h.MessageTexts(),
                  std::vector<std::string>{"Error (-100) Host link lost\r\nError Code in Hex - FFFFFF9C"});
    }
}

TEST_F(StartToQuoteTest, AcceptedQuoteFillsTheChosenScreen)
{
    // fmrYes chooses the multi private screen.
    selection.names.fmrYes = true;
    selection.names.fmrNo = false;
    ScriptAcceptedQuote(kPrivateEntry, {{"LINE 1", "LINE<CARRIAGE_RETURN/> 2"}});

    const StartToQuoteResult result = StartToQuote(api.Work(), selection);

    EXPECT_EQ(result.screen, StartToQuoteResult::Screen::MultiPrivateQuote);
    EXPECT_TRUE(result.nextEnabled);
    EXPECT_TRUE(result.setText);
    // The text is a heading, an empty line, then each display line with its markers removed and a
    // CRLF added.
    EXPECT_EQ(result.text, "Private Fare Quote Screen\r\n\r\nLINE 1\r\nLINE 2\r\n");
}

TEST_F(StartToQuoteTest, AcceptedQuoteWithEmptyDisplayLeavesTheText)
{
    ScriptAcceptedQuote(kPrivateEntry, {{}});
    const StartToQuoteResult result = StartToQuote(api.Work(), selection);
    EXPECT_EQ(result.screen, StartToQuoteResult::Screen::SinglePrivateQuote);
    EXPECT_TRUE(result.nextEnabled);
    // An empty display leaves the screen's text as it was, but Next is still enabled.
    EXPECT_FALSE(result.setText);
}

} // namespace
} // namespace tolvik::test
