// A web-service session that ended while the agent was away is renewed only
// where nothing of a run is held: opening the booking, and Start to Quote
// with no stored fare of the tool held. Anywhere else the step stops.
#include "booking/BookingRetrieval.h"
#include "booking/OpenBooking.h"
#include "quote/FareQuoteRun.h"
#include "tests/support/FakeHost.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WholeBookingChoices.h"
#include "tests/xmlselect/LoopbackFixture.h"

#include <algorithm>

namespace tolvik::test {
namespace {

using simservice::HttpFault;
using xmlselect::FailureKind;

HttpFault ExpireBefore(const std::string& entry)
{
    HttpFault fault;
    fault.kind = HttpFault::Kind::ExpireToken;
    fault.method = xmlselect::soap::kSubmitTerminalTransaction;
    fault.match = entry;
    return fault;
}

// The tool signed on to the loopback service, whose sessions start with no
// booking open, as on the real service.
struct ServiceSession : ::testing::Test {
    Loopback loop{{}, "", true};
    xmlselect::XmlSelectObjectFactory factory{loop.Settings(), Loopback::Fixed()};
    RecordingMessenger messenger;
    AgentChoices selection;
    TempFolder folder;
    AgencyAPI api;
    std::vector<std::string> actions;

    void SetUp() override
    {
        api.hostFactory = &factory;
        api.appendToActions = [this](const std::string& text) { actions.push_back(text); };
        api.messenger = &messenger;
        api.programFolder = folder.Path();
        ASSERT_EQ(OpenHostConnection(api), "OK");
        ASSERT_EQ(RetrieveCurrentBooking(api, api), "NO RLOC");
    }
    void TearDown() override { CloseHostConnection(api); }

    std::string Open(const std::string& locator)
    {
        return OpenBooking(api, api, [locator, asked = false]() mutable -> std::optional<std::string> {
            if (std::exchange(asked, true))
                return std::nullopt;
            return locator;
        });
    }
    const std::vector<std::string>& Entries() const { return loop.serviceHost->ReceivedEntries(); }
};

TEST_F(ServiceSession, OpeningTheBookingRenewsAnEndedSession)
{
    // The agent took long over the locator: the session ended meanwhile.
    loop.service->AddFault(ExpireBefore("*ZX7Q4K"));
    EXPECT_EQ(Open("ZX7Q4K"), "OK");
    EXPECT_EQ(api.strRecordLocator, "ZX7Q4K");
    EXPECT_EQ(loop.service->SessionsBegun(), 2);
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(ServiceSession, ASessionEndingBetweenTheRetrievalAndTheReadOpensTheBookingAgain)
{
    HttpFault fault;
    fault.kind = HttpFault::Kind::ExpireToken;
    fault.method = xmlselect::soap::kSubmitXmlOnSession;
    fault.match = "CurrentPNR";
    loop.service->AddFault(fault);

    EXPECT_EQ(Open("ZX7Q4K"), "OK");
    EXPECT_EQ(api.strRecordLocator, "ZX7Q4K");
    EXPECT_EQ(loop.service->SessionsBegun(), 2);
    EXPECT_EQ(std::count(Entries().begin(), Entries().end(), "*ZX7Q4K"), 2);
    EXPECT_TRUE(messenger.shown.empty()) << messenger.shown.front().text;
}

TEST_F(ServiceSession, StartToQuoteRenewsOnlyWhenNoStoredFareIsHeld)
{
    ASSERT_EQ(Open("ZX7Q4K"), "OK");
    selection = WholeBookingChoices(api);

    // Nothing held: the fresh session opens the booking again and the quote goes on.
    loop.service->AddFault(ExpireBefore("FQ"));
    const size_t before = Entries().size();
    const StartToQuoteResult first = StartToQuote(api.Work(), selection);
    EXPECT_TRUE(first.nextEnabled) << (messenger.shown.empty() ? "" : messenger.shown.back().text);
    EXPECT_EQ(loop.service->SessionsBegun(), 2);
    const std::vector<std::string> all = Entries();
    const std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "*ZX7Q4K");
    EXPECT_TRUE(sent[1].starts_with("FQP")) << sent[1];
    EXPECT_EQ(api.strPrivateFareNum, "1");
    EXPECT_TRUE(messenger.shown.empty());
    // The retrieval is logged and echoed as any entry, before the quote it made way for.
    const std::string log = ReadFileBytes(folder.File("logs.txt"));
    const size_t reopened = log.find("\r\n*ZX7Q4K\r\n", log.find("\r\n*ZX7Q4K\r\n") + 1);
    ASSERT_NE(reopened, std::string::npos) << log;
    EXPECT_LT(reopened, log.find("\r\nFQP")) << log;
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "\r\nCmd : *ZX7Q4K"), 2);

    // Fares held: the next Start to Quote must cancel them first on the same
    // session; the ended session stops it, and nothing reaches the host.
    loop.service->AddFault(ExpireBefore("FX"));
    const size_t held = Entries().size();
    const StartToQuoteResult second = StartToQuote(api.Work(), selection);
    EXPECT_FALSE(second.nextEnabled);
    EXPECT_EQ(loop.service->SessionsBegun(), 2);
    EXPECT_EQ(Entries().size(), held);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_NE(messenger.shown[0].text.find("8004200B"), std::string::npos) << messenger.shown[0].text;
    EXPECT_EQ(api.strPrivateFareNum, "1") << "the fare is still held for the shut-down to cancel";
}

} // namespace
} // namespace tolvik::test
