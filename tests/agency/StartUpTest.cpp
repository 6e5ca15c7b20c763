// The start-up on the simulated host: how far it gets by what the host does,
// the message it stops with, and the settings it reads once the booking is in.
#include "agency/StartUp.h"
#include "sim/SimulatedHost.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LocatorAnswers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tolvik {
namespace {

using test::RecordingMessenger;
using test::TempFolder;

// One passenger, LEE AMY MS, and one segment, CX251 HKG to LHR. The went-through cases expect
// "LEE, AMY MS" and "CX251" from it.
constexpr const char* kPassengerAndSegment =
    "[surname]\nname = LEE\n\n[passenger]\nabsnamenum = 1\nfname = AMY MS\n\n"
    "[segment]\nsegnum = 1\nairv = CX\nfltnum = 251\nbic = Y\ndt = 20261105\n"
    "startairp = HKG\nendairp = LHR\nstatus = HK\nstarttm = 2355\nendtm = 545\n";

// A booking with locator ZX7Q4K and no "open" key; the tests treat it as open on the host.
const std::string kBooking = std::string("[booking]\nrecloc = ZX7Q4K\n\n") + kPassengerAndSegment;

// Builds a simulated host from scenario text and wraps it as the factory. It points the API at
// that factory, a recording messenger and a temporary program folder.
struct StartUpRig {
    TempFolder folder;
    RecordingMessenger messenger;
    std::shared_ptr<sim::SimulatedHost> host;
    std::shared_ptr<IHostObjectFactory> factory;
    AgencyAPI api;
    // Answers are taken from the front in turn; `asked` counts how many questions were put.
    std::deque<std::optional<std::string>> given; // what the agent gives when asked, in turn
    int asked = 0;

    explicit StartUpRig(const std::string& scenario)
    {
        std::string error;
        host = sim::MakeSimulatedHostFromText(scenario, "test", error);
        // EXPECT rather than ASSERT, since a constructor cannot return early; the error text is
        // shown when the scenario does not parse.
        EXPECT_TRUE(host) << error;
        factory = sim::AsFactory(host);
        api.hostFactory = factory.get();
        api.messenger = &messenger;
        api.programFolder = folder.Path();
    }

    StartUpResult Run(bool withLocatorSource)
    {
        // With a source, questions are answered from `given` and counted in `asked`. Without one,
        // a default RecordLocatorSource leaves nobody to ask.
        return RunStartUp(api, withLocatorSource ? test::LocatorAnswers(given, asked) : RecordLocatorSource());
    }
};

struct OutcomeCase {
    const char* name;
    std::string scenario;
    bool withLocatorSource;
    std::deque<std::optional<std::string>> given; // nullopt: the agent's Cancel
    const char* stopReason;                       // nullptr: the start-up went through
    // How many times the agent is expected to be asked for a locator.
    int asked;
};

TEST(StartUp, OutcomeFollowsWhatTheHostDoes)
{
    // The same booking marked not open, so the start-up must get the locator from the agent.
    const std::string noBooking = std::string("[booking]\nrecloc = ZX7Q4K\nopen = no\n\n") + kPassengerAndSegment;
    // The "[fault]" sections make a given entry or request fail with an error number or a broken
    // response. The lower-case answer "zx7q4k" still leads to ZX7Q4K in the result.
    const OutcomeCase cases[] = {
        {"booking open", kBooking, false, {}, nullptr, 0},
        {"booking open: nobody is asked", kBooking, true, {"AB12CD"}, nullptr, 0},
        {"sign-in screen", "[signin]\nstate = signin\n", false, {}, kSignInFirst, 0},
        {"Apollo host", "[signin]\nstate = apollo\n" + kBooking, false, {}, kStartUpError, 0},
        {"no terminal object", "[signin]\nstate = no-terminal\n", false, {}, kStartUpError, 0},
        {"sign-in check fails",
         kBooking + "\n[fault]\nentry = OP/W*\nerror-number = 0x80004005\n",
         false,
         {},
         kStartUpError,
         0},
        {"no booking and nobody to ask", noBooking, false, {}, kRecordLocatorFirst, 0},
        {"no booking: the agent gives its locator", noBooking, true, {"zx7q4k"}, nullptr, 1},
        {"no booking: the agent cancels", noBooking, true, {std::nullopt}, kRecordLocatorFirst, 1},
        {"booking request fails",
         kBooking + "\n[fault]\nrequest = current-pnr\nerror-number = 0x80004005\n",
         false,
         {},
         kStartUpError,
         0},
        {"malformed booking",
         kBooking + "\n[fault]\nrequest = current-pnr\nresponse = <AgencyPNRBFDisplay_7_0><PNR\n",
         false,
         {},
         kStartUpError,
         0},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig per case, so no host state or answers carry over.
        StartUpRig rig(c.scenario);
        rig.given = c.given;
        const StartUpResult result = rig.Run(c.withLocatorSource);

        // Checked for every case, including 0 when the booking is open even though an answer is
        // queued.
        EXPECT_EQ(rig.asked, c.asked);
        // Each case here stops for a known reason or goes through; none ends in an unexpected
        // error.
        EXPECT_FALSE(result.unexpectedError);
        if (!c.stopReason) {
            EXPECT_TRUE(result.WentThrough());
            EXPECT_EQ(result.stopMessage, "");
            EXPECT_EQ(result.recordLocator, "ZX7Q4K");
            ASSERT_EQ(result.names.rows.size(), 1u);
            EXPECT_EQ(result.names.rows[0].name, "LEE, AMY MS");
            ASSERT_EQ(result.flights.rows.size(), 1u);
            EXPECT_EQ(result.flights.rows[0].flight, "CX251");
            continue;
        }
        EXPECT_FALSE(result.WentThrough());
        // The stop message is the warning heading, two CRLFs, then the case's reason.
        EXPECT_EQ(result.stopMessage, std::string(":: Warning Message ::\r\n\r\n") + c.stopReason);
        // The settings are read only once the booking is in.
        EXPECT_EQ(result.settingsProblems, "");
        EXPECT_TRUE(result.names.rows.empty());
    }
}

TEST(StartUp, SettingsAreReadAfterTheBookingAndReachTheFills)
{
    {
        // No test.ini has been written yet, so the start-up still goes through with the "not
        // found" settings message.
        StartUpRig rig(kBooking);
        const StartUpResult result = rig.Run(false);
        ASSERT_TRUE(result.WentThrough());
        EXPECT_EQ(result.settingsProblems, "The settings file " + rig.folder.File("test.ini")
                                               + " was not found or could not be read.\n"
                                                 "The default settings are used.");
    }
    {
        StartUpRig rig(kBooking);
        // CRLF line ends, as a settings file may have them.
        test::WriteFileBytes(rig.folder.File("test.ini"),
                             "[DefaultSettings]\r\nPassengersType=2\r\nPassengersSelectAll=1\r\n"
                             "FlightsTicketingFareBasis=YEE3M\r\nPseudo=7XY1\r\n");
        const StartUpResult result = rig.Run(false);
        ASSERT_TRUE(result.WentThrough());
        // rfind with position 0 tests only that the message starts with this text.
        EXPECT_EQ(result.settingsProblems.rfind("Some settings in " + rig.folder.File("test.ini"), 0), 0u);
        // PassengersType=2 picks the second code, as the Names tab tests show.
        EXPECT_EQ(result.names.rows[0].passengerCode, "CH - Children fares");
        EXPECT_TRUE(result.names.rows[0].ticked);
        EXPECT_EQ(result.flights.rows[0].ticketingFareBasis, "YEE3M");
        EXPECT_EQ(result.quote.pseudo, "7XY1");
        // The start-up itself shows nothing when all goes well: the window shows what it returns.
        EXPECT_TRUE(rig.messenger.shown.empty());
    }
}

// A failure no host call reports is kept for the agent and stops the start-up.
TEST(StartUp, UnexpectedFailureIsKeptAndStops)
{
    // Throws a standard exception from terminal creation, a failure that no host call reports.
    struct ThrowingFactory : IHostObjectFactory {
        std::unique_ptr<ITerminalObject> CreateTerminalObject() override
        {
            throw std::runtime_error("vector::_M_range_check");
        }
        std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override { return nullptr; }
    } throwing;
    StartUpRig rig(kBooking);
    rig.api.hostFactory = &throwing;

    const StartUpResult result = rig.Run(false);

    EXPECT_FALSE(result.WentThrough());
    // The exception's what() text is kept as it was thrown, while the stop message stays the
    // generic start-up error.
    EXPECT_EQ(result.unexpectedError, "vector::_M_range_check");
    EXPECT_EQ(result.stopMessage, ":: Warning Message ::\r\n\r\nStart up error. Cannot confirm Focal Point Status.");
    // Nothing is shown by the start-up itself; the caller decides what the agent sees.
    EXPECT_TRUE(rig.messenger.shown.empty());
}

} // namespace
} // namespace tolvik
