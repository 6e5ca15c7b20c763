// The terminal backend against the in-process stand-in, which the test script
// has registered under the terminal product's class ids.
#include "agency/AgencyAPI.h"
#include "host/HostConnection.h"
#include "terminal/AutomationError.h"
#include "terminal/TerminalObjects.h"
#include "tests/support/FakeHost.h"
#include "tests/windows/WindowsTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tolvik {
namespace {

using test::ReadBytes;
using test::RecordingMessenger;
using test::WindowsTempFolder;
using test::WriteBytes;

constexpr const char* kSignedIn = "entry OP/W*\n"
                                  "line  *GALILEO* SIGNED ON\n"
                                  "line ><\n";

const std::string kBookingRequest =
    "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR /></PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>";

struct TerminalBackend : ::testing::Test {
    WindowsTempFolder folder;
    RecordingMessenger messenger;
    std::vector<std::string> actions;
    // Held by unique_ptr so a test can swap in a factory for another class id; api.hostFactory
    // must then be pointed at the new one.
    std::unique_ptr<terminal::TerminalObjectFactory> factory = std::make_unique<terminal::TerminalObjectFactory>();
    AgencyAPI api;

    TerminalBackend()
    {
        SetEnvironmentVariableA("TOLVIK_STANDIN_TABLE", folder.File("table.txt").c_str());
        SetEnvironmentVariableA("TOLVIK_STANDIN_JOURNAL", folder.File("journal.txt").c_str());
        api.hostFactory = factory.get();
        api.messenger = &messenger;
        // logs.txt is written in this folder, as FailingEntry checks.
        api.programFolder = folder.Path();
        // Records every text the backend sends to the actions box, such as "\r\nCmd : OP/W*" for
        // the sign-in entry.
        api.appendToActions = [this](const std::string& text) { actions.push_back(text); };
        // A fixed clock keeps log lines independent of the time the test runs.
        api.log.SetClock([] { return "10:11:12"; });
    }
    ~TerminalBackend() override
    {
        // Closes whatever the test left open before the variables are cleared.
        CloseHostConnection(api);
        SetEnvironmentVariableA("TOLVIK_STANDIN_TABLE", nullptr);
        SetEnvironmentVariableA("TOLVIK_STANDIN_JOURNAL", nullptr);
    }
    // Must be written before OpenHostConnection, since the sign-in is answered from this table.
    void UseTable(const std::string& table) { WriteBytes(folder.File("table.txt"), table); }
    std::vector<std::string> Journal() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadBytes(folder.File("journal.txt")));
        // Each journal line ends in CR LF. getline drops the LF and substr drops the CR, so
        // "FetchText\r\n" becomes "FetchText".
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(0, line.size() - 1)); // CR LF
        return lines;
    }
    std::string OpenSignedIn(const std::string& moreTable)
    {
        UseTable(kSignedIn + moreTable);
        return OpenHostConnection(api);
    }
};

TEST_F(TerminalBackend, SignsInThenCreatesTheStructuredDataObject)
{
    ASSERT_EQ(OpenSignedIn(""), "OK");
    ASSERT_TRUE(api.objXmlChannel);
    // The order matters: the terminal is created, the sign-in entry is sent wrapped in FORMAT
    // tags, and only then is the structured-data object created.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Create terminal", "SendCommand <FORMAT>OP/W*</FORMAT>",
                                                   "Create structured-data"}));
    EXPECT_EQ(actions, std::vector<std::string>{"\r\nCmd : OP/W*"});

    CloseHostConnection(api);
    const std::vector<std::string> journal = Journal();
    // Closing adds exactly two releases, the terminal first and then the structured-data object.
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal[3], "Release terminal");
    EXPECT_EQ(journal[4], "Release structured-data");
}

TEST_F(TerminalBackend, AgentNotSignedInGetsNoStructuredDataObject)
{
    // A sign-in reply without the signed-on text: the screen text "SIGN IN" comes back as the
    // status, and the journal stops after the entry.
    UseTable("entry OP/W*\nline SIGN IN\nline ><\n");
    EXPECT_EQ(OpenHostConnection(api), "SIGN IN");
    EXPECT_FALSE(api.objXmlChannel);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Create terminal", "SendCommand <FORMAT>OP/W*</FORMAT>"}));
}

TEST_F(TerminalBackend, TerminalObjectThatCannotBeCreatedIsReported)
{
    // A class id nothing is registered under.
    const CLSID unregistered = {0x5E0C1D2A, 0x7A31, 0x4C55, {0x9E, 0x10, 0x3B, 0x44, 0x6F, 0x21, 0x0D, 0x8C}};
    // Creating the terminal object with this class id fails, which exercises the error path of
    // OpenHostConnection.
    factory = std::make_unique<terminal::TerminalObjectFactory>(unregistered);
    api.hostFactory = factory.get();
    UseTable(kSignedIn);
    // On that failure the status is empty, exactly one error message is shown, and the log is not
    // left open.
    EXPECT_EQ(OpenHostConnection(api), "");
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "Err creating HostAccess Terminal Object");
    EXPECT_EQ(messenger.shown[0].caption, "Tolvik");
    EXPECT_FALSE(api.log.IsOpen());
}

TEST_F(TerminalBackend, BookingRequestTravelsWithTheApplicationHeader)
{
    ASSERT_EQ(OpenSignedIn("request <CurrentPNR />\n"
                           "response <AgencyPNRBFDisplay_7_0><RecLoc>ABC123</RecLoc></AgencyPNRBFDisplay_7_0>\n"),
              "OK");
    const std::string response = XmlChannel(api).SubmitRequest(kBookingRequest, api.strApplicationHeader);
    EXPECT_EQ(response, "<AgencyPNRBFDisplay_7_0><RecLoc>ABC123</RecLoc></AgencyPNRBFDisplay_7_0>");
    // The journal joins request and header with " | ", showing that api.strApplicationHeader
    // travels unchanged with the request.
    EXPECT_EQ(Journal().back(),
              "SubmitRequest " + kBookingRequest
                  + " | <Application><VendorId>VIVO</VendorId><VendorType>G</VendorType><SourceId>ZUDIRU</SourceId>"
                    "<SourceType>G</SourceType></Application>");
}

TEST_F(TerminalBackend, FetchTextAfterAStoredFareDisplay)
{
    ASSERT_EQ(OpenSignedIn("entry *FF1\n"
                           "line FQ-1 P1.2\n"
                           "line      ADT   HKG CX LON 1200.00NUC1200.00END\n"
                           "line ><\n"
                           "fetch FARE 1 AS SHOWN\n"),
              "OK");
    SendTerminalCommand(api, "*FF1");
    EXPECT_EQ(Terminal(api).FetchText(), "FARE 1 AS SHOWN");
    TerminalReply reply;
    CopyReplyLines(Terminal(api), reply);
    // Three lines: the two "line" rows of the table plus the "><" prompt.
    EXPECT_EQ(reply.lngLineCount, 3);
    EXPECT_EQ(reply.arrLines[1], "     ADT   HKG CX LON 1200.00NUC1200.00END");
    const std::vector<std::string> journal = Journal();
    // FetchText is the last journal line even though CopyReplyLines ran after it, so copying reply
    // lines adds nothing to the journal.
    EXPECT_EQ(journal[journal.size() - 2], "SendCommand <FORMAT>*FF1</FORMAT>");
    EXPECT_EQ(journal.back(), "FetchText");
}

struct FailureCase {
    const char* name;
    const char* tableLine;
    const char* report; // DescribeHostCallError
};

class FailingEntry : public TerminalBackend, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingEntry, ReachesTheCallerAsTheHostCallError)
{
    ASSERT_EQ(OpenSignedIn(std::string("entry *FF9\n") + GetParam().tableLine + "\n"), "OK");
    // The size before the failing entry, so the check below can show that the failure added
    // nothing to logs.txt.
    const size_t loggedBefore = ReadBytes(folder.File("logs.txt")).size();
    try {
        SendTerminalCommand(api, "*FF9");
        FAIL() << "no error";
    } catch (const HostCallError& error) {
        // The report shows the error as a signed 32-bit decimal and as hex; 0x80040201 read as
        // int32 is -2147220991. Without a description, the text is "Automation error" for an
        // unknown number and the system's text for 80070005.
        EXPECT_EQ(DescribeHostCallError(error), GetParam().report);
    }
    // strLastCommand still holds the sign-in entry, so a failing entry is not recorded as the last
    // command.
    EXPECT_EQ(api.strLastCommand, "OP/W*");
    EXPECT_EQ(ReadBytes(folder.File("logs.txt")).size(), loggedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, FailingEntry,
    ::testing::Values(FailureCase{"WithDescription", "fail 80040201 Host link down",
                                  "Error (-2147220991) Host link down\r\nError Code in Hex - 80040201"},
                      FailureCase{"NonLatinDescription", "fail 80040202 Связь потеряна",
                                  "Error (-2147220990) Связь потеряна\r\nError Code in Hex - 80040202"},
                      FailureCase{"NoDescriptionUnknownNumber", "fail 80040203",
                                  "Error (-2147220989) Automation error\r\nError Code in Hex - 80040203"},
                      FailureCase{"NoDescriptionKnownNumber", "fail 80070005",
                                  "Error (-2147024891) Access denied.\r\nError Code in Hex - 80070005"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(TerminalBackend, FailingRequestCarriesItsDescription)
{
    ASSERT_EQ(OpenSignedIn("request <CurrentPNR />\nfail 80040210 No booking in the work area\n"), "OK");
    try {
        XmlChannel(api).SubmitRequest(kBookingRequest, api.strApplicationHeader);
        FAIL() << "no error";
    } catch (const HostCallError& error) {
        // 0x80040210 has its top bit set, so as int32_t it is negative; the cast compares the same
        // bits.
        EXPECT_EQ(error.number(), static_cast<int32_t>(0x80040210u));
        EXPECT_EQ(error.description(), "No booking in the work area");
    }
}

TEST_F(TerminalBackend, NonLatinTextCrossesBothWays)
{
    // Greek, Scandinavian, CJK and emoji characters, including one outside the Basic Multilingual
    // Plane, in UTF-8. They check the conversion in both directions through the terminal and the
    // structured-data channel.
    const std::string entry = "NP.ΑΘΗΝΑ ÆØÅ 東京 🛫";
    const std::string line = "Ответ ÇÖŞ 大阪 ✈ 🛬";
    ASSERT_EQ(OpenSignedIn("entry " + entry + "\nline " + line
                           + "\nline ><\n"
                             "request ΑΘΗΝΑ\nresponse <R>Привет 東京 🛫</R>\n"),
              "OK");
    SendTerminalCommand(api, entry);
    EXPECT_EQ(Terminal(api).GetLine(0), line);
    EXPECT_EQ(Journal().back(), "SendCommand <FORMAT>" + entry + "</FORMAT>");
    EXPECT_EQ(XmlChannel(api).SubmitRequest("<Q>ΑΘΗΝΑ</Q>", "Üñí"), "<R>Привет 東京 🛫</R>");
    EXPECT_EQ(Journal().back(), "SubmitRequest <Q>ΑΘΗΝΑ</Q> | Üñí");
}

TEST_F(TerminalBackend, EmptyAndNullLinesReadAsEmptyText)
{
    ASSERT_EQ(OpenSignedIn("entry MD\nline \nnull-line\nline ><\n"), "OK");
    SendTerminalCommand(api, "MD");
    TerminalReply reply;
    CopyReplyLines(Terminal(api), reply);
    EXPECT_EQ(reply.arrLines, (std::vector<std::string>{"", "", "><"}));
}

TEST_F(TerminalBackend, LineCountsUpToTheLargest)
{
    ASSERT_EQ(OpenSignedIn("entry NONE\n"
                           "entry PAGE\nlines 300 L\n"
                           "entry ALL\nlines 32767 L\n"),
              "OK");
    // Zero lines, one page, and 32767, the largest 16-bit signed value. "lines N L" gives L0 to
    // L(N-1), so the last line is "L" followed by count - 1.
    for (const auto& [entry, count] : {std::pair{"NONE", 0}, std::pair{"PAGE", 300}, std::pair{"ALL", 32767}}) {
        SendTerminalCommand(api, entry);
        TerminalReply reply;
        CopyReplyLines(Terminal(api), reply);
        ASSERT_EQ(reply.lngLineCount, count) << entry;
        if (count > 0) {
            EXPECT_EQ(reply.arrLines.back(), "L" + std::to_string(count - 1)) << entry;
        }
    }
    // A read past the reply fails as any other call does.
    EXPECT_THROW(Terminal(api).GetLine(-1), HostCallError);
}

} // namespace
} // namespace tolvik
