// Opening a booking on a session that starts with none: the agent's locator,
// "*" + locator, the host's refusal shown and the agent asked again.
#include "booking/OpenBooking.h"

#include "agency/AgencyAPI.h"
#include "sim/SimulatedHost.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LocatorAnswers.h"

#include <gtest/gtest.h>

#include <deque>

namespace tolvik {
namespace {

using test::RecordingMessenger;

// The simulated host's objects, noting each call and each renewal permission in order.
struct Trail {
    // Terminal entries are noted as "> " plus the entry, renewal permissions as "renew " plus the
    // locator, and each XML request as "@ current booking".
    std::vector<std::string> calls;
};

class TrailTerminal : public ITerminalObject {
public:
    // Forwards each terminal call to the simulated host's terminal and notes it in the shared
    // trail, which must outlive this object.
    TrailTerminal(std::unique_ptr<ITerminalObject> inner, Trail& trail) : m_inner(std::move(inner)), m_trail(trail) {}
    void SendCommand(const std::string& text) override
    {
        // Notes the text after UnwrapFormat, so the trail shows a plain entry such as *AB12CD.
        m_trail.calls.push_back("> " + UnwrapFormat(text));
        m_inner->SendCommand(text);
    }
    int16_t GetLineCount() override { return m_inner->GetLineCount(); }
    std::string GetLine(int16_t index) override { return m_inner->GetLine(index); }
    std::string FetchText() override { return m_inner->FetchText(); }
    // The permission is only noted, never passed to the inner terminal. An empty locator is noted
    // as "renew " with nothing after it.
    void AllowRenewalForNextCall(const std::string& locator) override { m_trail.calls.push_back("renew " + locator); }

private:
    std::unique_ptr<ITerminalObject> m_inner;
    Trail& m_trail;
};

class TrailChannel : public IXmlChannelObject {
public:
    TrailChannel(std::unique_ptr<IXmlChannelObject> inner, Trail& trail) : m_inner(std::move(inner)), m_trail(trail) {}
    std::string SubmitRequest(const std::string& request, const std::string& header) override
    {
        // Every XML request is noted under one label whatever its content, and it is noted before
        // being forwarded.
        m_trail.calls.push_back("@ current booking");
        return m_inner->SubmitRequest(request, header);
    }

private:
    std::unique_ptr<IXmlChannelObject> m_inner;
    Trail& m_trail;
};

struct Opening : ::testing::Test {
    std::shared_ptr<sim::SimulatedHost> host;
    RecordingMessenger messenger;
    AgencyAPI api;
    Trail trail;
    // Answers handed to LocatorAnswers one per prompt. std::nullopt is the agent cancelling, and
    // asked is read back as the number of prompts.
    std::deque<std::optional<std::string>> given; // what the agent gives, in turn
    int asked = 0;

    Opening()
    {
        std::string error;
        // The simulated host holds booking ZX7Q4K, not yet open, with surname LEE and passenger
        // AMY MS. A parse failure leaves host empty and error holding the reason.
        host = sim::MakeSimulatedHostFromText("[booking]\nrecloc = ZX7Q4K\nopen = no\n\n[surname]\nname = LEE\n\n"
                                              "[passenger]\nabsnamenum = 1\nfname = AMY MS\n",
                                              "test", error);
        EXPECT_TRUE(host) << error;
        auto factory = sim::AsFactory(host);
        // Both factory objects are wrapped so that terminal and XML calls land in one trail in
        // their true order.
        api.objTerminal = std::make_unique<TrailTerminal>(factory->CreateTerminalObject(), trail);
        api.objXmlChannel = std::make_unique<TrailChannel>(factory->CreateXmlChannelObject(), trail);
        api.messenger = &messenger;
        api.arrNames.Reset(1);
        api.arrFlights.Reset(1);
    }

    std::string Open() { return OpenBooking(api, api, test::LocatorAnswers(given, asked)); }
};

TEST_F(Opening, RefusedLocatorIsShownAndTheAgentAskedAgain)
{
    // Lower-case answers: the host refuses the first, and the second opens. Both reach the host
    // upper-cased.
    given = {"ab12cd", "zx7q4k"};
    EXPECT_EQ(Open(), "OK");
    EXPECT_EQ(asked, 2);
    // Each opening call may renew an ended session: the retrieval with nothing to
    // retrieve first, the read after retrieving the booking on the new session.
    EXPECT_EQ(trail.calls, (std::vector<std::string>{"renew ", "> *AB12CD", "renew AB12CD", "@ current booking",
                                                     "renew ", "> *ZX7Q4K", "renew ZX7Q4K", "@ current booking"}));
    ASSERT_EQ(messenger.shown.size(), 1u);
    // The refusal names the locator that was tried, then a blank line, then the host's reply.
    EXPECT_EQ(messenger.shown[0].text, "The host did not open the booking AB12CD:\r\n\r\nINVALID RECORD LOCATOR");
    EXPECT_EQ(api.strRecordLocator, "ZX7Q4K");
    // After opening, the booking is retrieved, so the simulated surname fills row 2 of the names
    // table.
    EXPECT_EQ(api.arrNames.at(names_col::kLastName, 2), "LEE");
}

TEST_F(Opening, CancelEndsWithNoBookingAndSendsNothing)
{
    // Cancelling at the first prompt gives NO RLOC before any entry, renewal or XML request is
    // made.
    given = {std::nullopt};
    EXPECT_EQ(Open(), "NO RLOC");
    EXPECT_TRUE(trail.calls.empty());
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(Opening, TextThatIsNoLocatorNeverReachesTheHost)
{
    // An end item would chain a second entry after the retrieval.
    given = {"ZX7Q4+", "ZX7Q+ER", "ZX7Q4K+XI", "ZX 7Q4K", "ZX7Q4K"};
    EXPECT_EQ(Open(), "OK");
    // Only the last answer is a valid locator, so it is the single entry the host receives. The
    // four refused texts each show a message instead.
    EXPECT_EQ(host->ReceivedEntries(), std::vector<std::string>{"*ZX7Q4K"});
    ASSERT_EQ(messenger.shown.size(), 4u);
    // The refusal quotes the text exactly as typed.
    EXPECT_EQ(messenger.shown[1].text, "A record locator is six letters and digits; \"ZX7Q+ER\" is not one.");
}

TEST(RecordLocatorTest, SixLettersAndDigitsUpperCased)
{
    // The result is an optional locator, upper-cased when the text is six letters and digits.
    EXPECT_EQ(RecordLocatorOf("zx7q4k"), "ZX7Q4K");
    EXPECT_EQ(RecordLocatorOf("ZX7Q4K"), "ZX7Q4K");
    // Five and seven characters fail on length. The pipe, the line feed and the final two-byte
    // UTF-8 sequence fail although the last makes six bytes.
    for (const char* bad : {"", "ZX7Q4", "ZX7Q4KL", "ZX7Q4|", "ZX7Q4\n", "ZX7Q\xc3\xa4"})
        EXPECT_FALSE(RecordLocatorOf(bad)) << bad;
}

} // namespace
} // namespace tolvik
