/*
 * Drives the simulated host through its terminal and structured-data sides. Tests reach it either
 * directly through Send or through the terminal and channel objects made by AsFactory, and both
 * routes share one current reply and one set of recorded entries and requests. Covered are banners
 * per sign-in state, the screen-page rules over a long session, refusals, entries that need an
 * open booking, line-index bounds, recording order, and the confirmation texts of the write path.
 * The later tests check faults that replace replies, throw HostCallError, or return broken
 * structured responses.
 */
#include "SimTestSupport.h"

namespace tolvik::sim::test {
namespace {

// The sign-in state word written into the scenario, and the text the first reply line must begin
// with.
struct BannerCase {
    const char* state;
    const char* firstLine;
};

class BannerTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerTest, WorkAreaBannerFollowsSignInState)
{
    auto host = HostFrom(std::string("[signin]\nstate = ") + GetParam().state + "\n[booking]\nrecloc = ZX7Q4K\n");
    auto factory = AsFactory(host);
    auto terminal = factory->CreateTerminalObject();
    ASSERT_TRUE(terminal);
    terminal->SendCommand("<FORMAT>OP/W*</FORMAT>");
    std::string first = terminal->GetLine(0);
    // Only the prefix is compared. The galileo banner begins with a blank, while the apollo one
    // does not.
    EXPECT_EQ(first.substr(0, std::string(GetParam().firstLine).size()), GetParam().firstLine);
    // The reply sent through the terminal object is the same one the host exposes.
    ExpectScreenPage(host->CurrentReply(), "OP/W*");
    // GetLine takes an int16_t index, and the last line is always the prompt.
    EXPECT_EQ(terminal->GetLine(static_cast<int16_t>(terminal->GetLineCount() - 1)), "><");
}

INSTANTIATE_TEST_SUITE_P(States, BannerTest,
                         ::testing::Values(BannerCase{"galileo", " *GALILEO*"}, BannerCase{"apollo", "*APOLLO*"},
                                           BannerCase{"signin", "SIGN IN"}),
                         [](const auto& info) { return std::string(info.param.state); });

TEST(TerminalTest, BannerLinesAfterTheFirstFollowIt)
{
    auto host = DefaultHost();
    auto reply = Send(*host, "OP/W*");
    EXPECT_EQ(reply[0].substr(0, 10), " *GALILEO*");
    // More than three lines means the banner continues past its first line before the prompt.
    EXPECT_GT(reply.size(), 3u);
}

TEST(TerminalTest, NoTerminalScenarioCannotCreateTheTerminalObject)
{
    auto factory = AsFactory(HostFrom("[signin]\nstate = no-terminal\n"));
    // In the no-terminal state only the terminal object is missing; the structured-data channel is
    // still created.
    EXPECT_EQ(factory->CreateTerminalObject(), nullptr);
    EXPECT_NE(factory->CreateXmlChannelObject(), nullptr);
}

TEST(TerminalTest, SignedOutTerminalAnswersSignInToEverything)
{
    auto host = HostFrom("[signin]\nstate = signin\n[booking]\nrecloc = ZX7Q4K\n");
    for (const char* entry : {"FQP1/CCX:N/S1", "*FF1", "MD", "XYZ"}) {
        auto reply = Send(*host, entry);
        // Every entry, valid or not, gets SIGN IN and the prompt, with no echo line.
        EXPECT_EQ(reply, (std::vector<std::string>{"SIGN IN", "><"})) << entry;
    }
    std::string response = host->SubmitRequest(kCurrentPnrRequest, "");
    // A structured request does not throw while signed out; the error travels inside the response.
    EXPECT_NE(response.find("TransactionErrorCode"), std::string::npos);
}

// A whole working session: every reply obeys the screen rules.
TEST(TerminalTest, EveryReplyIsAScreenPage)
{
    // Nine-line pages make the longer displays span more than one page during this session.
    auto host = DefaultHostWith("[display]\npage-lines = 9\n");
    ASSERT_TRUE(host);
    // The session mixes valid entries with out-of-range fare and segment numbers, an empty entry,
    // a 100-character entry and text containing markup characters.
    const std::vector<std::string> entries = {"OP/W*",
                                              "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2",
                                              "*FF1",
                                              "MD",
                                              "MD",
                                              "MD",
                                              "MD",
                                              "FQP1.2*CH.3/CCX:N/S1.2@YEE6M",
                                              "FQP9/CCX:N/S1",
                                              "FQP1/CCX:N/S7",
                                              "FQ",
                                              "FQP1*/CCX",
                                              "TMU1FS/Z5/ET",
                                              "TMU9FS",
                                              "TMU1",
                                              "*FB1",
                                              "FBUFARE/HKD4000+TTL/+FC/HKG CX LON 257.07YRT CX HKG 257.07YRT "
                                              "NUC514.14END ROE7.780000 AND A VERY LONG TAIL+FB1/YRT",
                                              "FBFALL",
                                              "FBF",
                                              "NP.PSGR 1: REMARK",
                                              "NP.",
                                              "*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;S$4200",
                                              "ER",
                                              "R.P+ER",
                                              "ER",
                                              "FX1",
                                              "FX1",
                                              "*FF1",
                                              "FX",
                                              std::string(100, 'Z'),
                                              "",
                                              "R.",
                                              "R.P+XX",
                                              "HELLO <WORLD>"};
    for (const std::string& entry : entries) {
        auto reply = Send(*host, entry);
        ExpectScreenPage(reply, entry);
        if (entry != "OP/W*" && entry != "MD") {
            // The echo is ">" plus the entry, cut to 64 characters: the 100 'Z' entry echoes as
            // ">" and 63 Z's, and the empty entry as ">" alone. OP/W* and MD are left out because
            // their first line is not an echo.
            EXPECT_EQ(reply[0], (">" + entry).substr(0, 64)) << entry;
        }
    }
}

TEST(TerminalTest, RefusalsAreOneLineAndThePrompt)
{
    auto host = DefaultHost();
    EXPECT_EQ(Send(*host, "XYZ"), (std::vector<std::string>{">XYZ", "INVALID FORMAT", "><"}));
    EXPECT_EQ(Send(*host, "*FF7"), (std::vector<std::string>{">*FF7", "FARE DOES NOT EXIST", "><"}));
    EXPECT_EQ(Send(*host, "FX7"), (std::vector<std::string>{">FX7", "FARE DOES NOT EXIST", "><"}));
    // Unlike the other refusals, MD with nothing to scroll has no echo line.
    EXPECT_EQ(Send(*host, "MD"), (std::vector<std::string>{"NOTHING TO SCROLL", "><"}));
}

TEST(TerminalTest, EntryWithoutFormatWrappingIsRefusedAndRecorded)
{
    auto host = DefaultHost();
    host->SendCommand("OP/W*");
    EXPECT_EQ(host->CurrentReply(), (std::vector<std::string>{">OP/W*", "INVALID FORMAT", "><"}));
    // Refused raw text is still recorded as a command, exactly as sent.
    EXPECT_EQ(host->ReceivedCommands(), std::vector<std::string>{"OP/W*"});
}

TEST(TerminalTest, BookingEntriesNeedAnOpenBooking)
{
    auto host = HostFrom("[signin]\nstate = galileo\n");
    // Without a [booking] section, each of these entries is refused with the same line.
    for (const char* entry : {"FQP1/CCX:N/S1", "*FF1", "FX1", "TMU1FS", "R.P+ER", "NP.X"})
        EXPECT_EQ(Send(*host, entry)[1], "NO B.F. TO DISPLAY - CREATE OR RETRIEVE FIRST") << entry;
}

TEST(TerminalTest, LineIndexOutsideTheReplyFails)
{
    auto host = DefaultHost();
    Send(*host, "OP/W*");
    // Valid indices run from 0 to GetLineCount() - 1; both one past the end and -1 throw.
    EXPECT_THROW(host->GetLine(host->GetLineCount()), HostCallError);
    EXPECT_THROW(host->GetLine(-1), HostCallError);
}

TEST(TerminalTest, RecordsEntriesAndRequestsInOrder)
{
    auto host = DefaultHost();
    auto factory = AsFactory(host);
    auto terminal = factory->CreateTerminalObject();
    auto channel = factory->CreateXmlChannelObject();
    terminal->SendCommand("<FORMAT>OP/W*</FORMAT>");
    channel->SubmitRequest(kCurrentPnrRequest, "<Application/>");
    terminal->SendCommand("<FORMAT>FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2</FORMAT>");
    terminal->SendCommand("<FORMAT></FORMAT>");
    channel->SubmitRequest(kFareListRequest, "<Application/>");
    // Entries are recorded unwrapped, including the empty one. Commands keep the FORMAT wrapping,
    // and requests and headers are kept in their own lists, each in sending order.
    EXPECT_EQ(host->ReceivedEntries(), (std::vector<std::string>{"OP/W*", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", ""}));
    EXPECT_EQ(host->ReceivedCommands()[0], "<FORMAT>OP/W*</FORMAT>");
    EXPECT_EQ(host->ReceivedRequests(), (std::vector<std::string>{kCurrentPnrRequest, kFareListRequest}));
    EXPECT_EQ(host->ReceivedHeaders(), (std::vector<std::string>{"<Application/>", "<Application/>"}));
    ASSERT_EQ(host->StoredFares().size(), 1u);
    // Only the pricing entry stored a fare, and the stored fare keeps that entry's text.
    EXPECT_EQ(host->StoredFares()[0].entry, "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2");
}

TEST(TerminalTest, ConfirmationEntriesAnswerWithTheTextsTheToolLooksFor)
{
    auto host = DefaultHost();
    Send(*host, "FQP1.3/CCX-PRI*1A2B:P/S1.2");
    // Order matters here. ER before any received-from is refused, FBU before `*FB1` finds no
    // build, and R.P+ER first answers with the ticketing warning, so only the second ER ends the
    // booking.
    EXPECT_EQ(Send(*host, "ER")[1], "NEED RECEIVED FROM");
    EXPECT_EQ(Send(*host, "TMU1FS/Z5/NFHKD3500/EBNONEND/ET/ASF100")[1], "TICKET MODIFIERS UPDATED");
    EXPECT_EQ(Send(*host, "FBUFARE/HKD4000+TTL/+FC/X")[1], "NO FARE BUILD IN PROGRESS");
    EXPECT_EQ(Send(*host, "*FB1").size(), 4u);
    EXPECT_EQ(Send(*host, "FBUFARE/USD500.00+EQ/HKD3900+TTL/+FC/HKG CX LON+FB1/YRT+FB2/YRT")[1], "DATA ACCEPTED");
    EXPECT_EQ(Send(*host, "FBUFAREEB/NONEND")[1], "DATA ACCEPTED");
    EXPECT_EQ(Send(*host, "FBUNONSENSE")[1], "INVALID FORMAT");
    EXPECT_EQ(Send(*host, "FBFALL")[1], " *<CARRIAGE_RETURN/>");
    EXPECT_EQ(Send(*host, "R.P+ER")[1], "TO ENSURE FARE GUARANTEE - TICKET NOW");
    auto ended = Send(*host, "ER");
    EXPECT_EQ(ended[1], "ZX7Q4K/1A2B");
    EXPECT_EQ(Send(*host, "*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;S$4200")[1], "TICKET MODIFIERS UPDATED");
    Send(*host, "NP.PSGR 1: /F;S$4200");

    const StoredFare& fare = host->StoredFares().at(0);
    // Ticket modifiers and build updates are kept without their TMU1 and FBU prefixes. Only the
    // two accepted FBU entries are stored; the one sent before `*FB1` and FBUNONSENSE are not.
    EXPECT_EQ(fare.ticketModifiers, std::vector<std::string>{"FS/Z5/NFHKD3500/EBNONEND/ET/ASF100"});
    EXPECT_EQ(fare.fareBuildUpdates,
              (std::vector<std::string>{"FARE/USD500.00+EQ/HKD3900+TTL/+FC/HKG CX LON+FB1/YRT+FB2/YRT",
                                        "FAREEB/NONEND"}));
    EXPECT_EQ(fare.filedBy, "FBFALL");
    // Neither the refused ER nor the warned R.P+ER counted as an end.
    EXPECT_EQ(host->GetBooking().endCount, 1);
    EXPECT_EQ(host->GetBooking().notepad, std::vector<std::string>{"PSGR 1: /F;S$4200"});
}

TEST(FaultTest, RefusesMatchingEntriesWithTheGivenLines)
{
    // These three faults cover a prefix with two reply lines, a `%` pattern limited by `times`,
    // and the first entry overall with echo turned off.
    auto host = DefaultHostWith(R"(
[fault]
entry-prefix = TMU
reply = CHECK FORM OF PAYMENT
reply = TICKET MODIFIERS NOT UPDATED
[fault]
entry-match = FQP%*CH%:N%
reply = NO VALID FARE FOR INPUT CRITERIA
times = 1
[fault]
entry-number = 1
reply = "*GALILEO* WITHOUT THE BLANK"
echo = no
)");
    ASSERT_TRUE(host);
    // With `echo = no` the reply is just the fault line and the prompt, with no ">" echo.
    EXPECT_EQ(Send(*host, "OP/W*"), (std::vector<std::string>{"*GALILEO* WITHOUT THE BLANK", "><"}));
    EXPECT_EQ(Send(*host, "OP/W*")[0], " *GALILEO*  WORK AREAS"); // entry 2: no longer hit
    EXPECT_EQ(Send(*host, "TMU1FS"),
              (std::vector<std::string>{">TMU1FS", "CHECK FORM OF PAYMENT", "TICKET MODIFIERS NOT UPDATED", "><"}));
    EXPECT_EQ(Send(*host, "FQP1.2*CH.3/CCX:N/S1.2")[1], "NO VALID FARE FOR INPUT CRITERIA");
    // A pricing entry hit by a fault stores no fare.
    EXPECT_TRUE(host->StoredFares().empty());
    EXPECT_EQ(Send(*host, "FQP1.2*CH.3/CCX:N/S1.2")[1].substr(0, 7), "   PSGR"); // times = 1 used up
    EXPECT_EQ(Send(*host, "FQP1.3/CCX:N/S1.2")[1].substr(0, 7), "   PSGR");      // the pattern needs *CH
}

TEST(FaultTest, SendFailureThrowsTheNumberAndDescription)
{
    // `error-text` supplies the description carried by the thrown error.
    auto host = DefaultHostWith("[fault]\nentry = *FF1\nerror-number = 0x80004005\nerror-text = Unspecified error\n");
    ASSERT_TRUE(host);
    auto terminal = AsFactory(host)->CreateTerminalObject();
    terminal->SendCommand("<FORMAT>OP/W*</FORMAT>");
    try {
        terminal->SendCommand("<FORMAT>*FF1</FORMAT>");
        FAIL() << "no failure";
    } catch (const HostCallError& e) {
        // 0x80004005 surfaces as its signed 32-bit value.
        EXPECT_EQ(e.number(), -2147467259);
        EXPECT_EQ(e.description(), "Unspecified error");
    }
    EXPECT_EQ(terminal->GetLine(0), " *GALILEO*  WORK AREAS"); // the earlier reply stays readable
    // The failed entry is still recorded.
    EXPECT_EQ(host->ReceivedEntries().back(), "*FF1");
}

TEST(FaultTest, StructuredDataCanBeBrokenOrFail)
{
    // The fare-list fault's two `response` lines are joined with a newline, and the request-number
    // fault hits only the first structured request.
    auto host = DefaultHostWith(R"(
[fault]
request = fare-list
response = <AgencyPNRBFDisplay_7_0><DocProdDisplayStoredQuote>
response = <FareNum>1</Fare
[fault]
request-number = 1
error-number = -2147023170
error-text = The remote procedure call failed.
times = 1
)");
    ASSERT_TRUE(host);
    try {
        host->SubmitRequest(kCurrentPnrRequest, "");
        FAIL() << "no failure";
    } catch (const HostCallError& e) {
        EXPECT_EQ(e.number(), -2147023170);
    }
    XmlDocument doc;
    // The second PNR request is past `times = 1`, so it is answered with parseable XML.
    EXPECT_TRUE(doc.LoadXml(host->SubmitRequest(kCurrentPnrRequest, "")));
    std::string broken = host->SubmitRequest(kFareListRequest, "");
    EXPECT_EQ(broken, "<AgencyPNRBFDisplay_7_0><DocProdDisplayStoredQuote>\n<FareNum>1</Fare");
    EXPECT_FALSE(doc.LoadXml(broken));
    // The fare-display request is not a fare-list request, so the broken response does not reach
    // it.
    EXPECT_TRUE(doc.LoadXml(host->SubmitRequest(FareDisplayRequest("1"), "")));
}

} // namespace
} // namespace tolvik::sim::test
