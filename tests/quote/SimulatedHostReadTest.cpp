// The quote runs and stored quote readers against the simulated host: what a
// host that pads its keys, or prices in one currency and sells in another,
// leaves in the passenger table.
#include "agency/AgencyAPI.h"
#include "booking/BookingRetrieval.h"
#include "host/HostConnection.h"
#include "quote/FareQuoteRun.h"
#include "quote/PassengerTypeQuotes.h"
#include "quote/StoredQuoteReader.h"
#include "sim/SimulatedHost.h"
#include "tests/support/FakeHost.h"
#include "tests/support/PassengerCodes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tolvik::test {
namespace {

std::string UsdScenario()
{
    // Binary mode keeps the scenario's bytes, line ends included, as they are on disk. A file that
    // cannot be opened leaves the stream empty, and the function then returns an empty text.
    std::ifstream in(std::string(TOLVIK_SCENARIO_DIR) + "/usd-equivalent.scn", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Passengers 1 (AD) and 2 (CH) of the USD scenario ticked, both segments, Selling (:P) under 1A2B.
struct SimulatedBooking {
    RecordingMessenger messenger;
    AgentChoices selection;
    std::shared_ptr<sim::SimulatedHost> host;
    AgencyAPI api;

    // Order matters here. The host must exist before its factory hands out the terminal and XML
    // channel objects. The tables are cut to one row before retrieval, so the booking's rows start
    // at 2, where the selection loops below begin; list entry i therefore stands for table row i +
    // 2.
    explicit SimulatedBooking(const std::string& scenario)
    {
        std::string error;
        host = sim::MakeSimulatedHostFromText(scenario, "test.scn", error);
        EXPECT_TRUE(host) << error;
        const auto factory = sim::AsFactory(host);
        api.messenger = &messenger;
        api.objTerminal = factory->CreateTerminalObject();
        api.objXmlChannel = factory->CreateXmlChannelObject();
        api.strApplicationHeader = BuildApplicationHeader(api.identity);
        api.arrNames.Reset(1);
        api.arrFlights.Reset(1);
        // Retrieval fills arrNames and arrFlights from the simulated booking. The loops below size
        // the tick lists from the row counts it leaves, so they must run after it.
        EXPECT_EQ(RetrieveCurrentBooking(api, api), "OK");
        for (int row = 2; row <= api.arrNames.RowCount(); ++row)
            selection.names.rows.push_back({row <= 3, row == 3 ? kCH : kAD});
        // Every flight row is ticked, with an empty second field.
        for (int row = 2; row <= api.arrFlights.RowCount(); ++row)
            selection.flights.rows.push_back({true, ""});
        selection.names.fmrNo = true;
        selection.quote.ticketModifiers.platingCarrier.text = "CX";
        selection.quote.pseudo = "1A2B";
        selection.quote.contract02 = true;
    }
};

TEST(SimulatedHostRead, PaddedKeysAndEquivalentTotalsReachEveryColumn)
{
    // The same scenario runs twice, once with an appended [display] section asking for plain keys
    // and once for padded ones, and both passes must fill the table alike.
    for (const char* keys : {"plain", "padded"}) {
        SCOPED_TRACE(keys);
        SimulatedBooking b(UsdScenario() + "\n[display]\nunique-keys = " + keys + "\n");
        // The runs and reads go in pairs, private then published. ASSERT ends the pass when a
        // quote run fails, so no read is checked against a quote the run did not store.
        ASSERT_EQ(RunPrivateQuote(b.api.Work(), b.selection), "OK");
        ReadPrivateStoredQuote(b.api.Work(), b.selection);
        ASSERT_EQ(RunPublishedQuote(b.api.Work(), b.selection), "OK");
        ReadPublishedStoredQuote(b.api.Work(), b.selection);
        // The confirm type quotes are built after both reads, and ReadSegmentFareInfo then fills
        // each one's segment list.
        PassengerTypeQuoteList list = GetConfirmTypeQuotes(b.api, b.api, b.api, b.selection);
        ReadSegmentFareInfo(b.api.Work(), b.selection, list);

        const TextTable& names = b.api.arrNames;
        // These are the private columns for row 2: base 3500 and total 3868 differ by the 368 of
        // taxes, and column 20 holds the key 1 even where the host padded it.
        EXPECT_EQ(names.at(6, 2), " 3500");
        EXPECT_EQ(names.at(10, 2), " 3868");
        EXPECT_EQ(names.at(20, 2), "1");
        // Published: USD 512.82 sold as HKD 4000, taxes HKD 368; the total is in HKD.
        EXPECT_EQ(names.at(7, 2), " 4000");
        EXPECT_EQ(names.at(11, 2), " 4368");
        EXPECT_EQ(names.at(18, 2), "USD");
        EXPECT_EQ(names.at(19, 2), " 512.82");
        // Column 17 gets the fare construction text only when its block's key matches, so this
        // line fails if padded keys are not matched.
        EXPECT_EQ(names.at(17, 2), "HKG CX LON 256.41YRT CX HKG 256.41YRT NUC512.82END ROE1.000000");
        // Row 3 is priced lower but carries the same 368 of taxes: 3368 - 3000.
        EXPECT_EQ(names.at(7, 3), " 3000");
        EXPECT_EQ(names.at(11, 3), " 3368");
        // arrItems counts from 1, and each of the two type quotes holds both flight segments.
        ASSERT_EQ(list.lngCount, 2);
        EXPECT_EQ(list.arrItems[1].segmentList.intSegmentCount, 2);
        EXPECT_EQ(list.arrItems[1].segmentList.arrSegments[1].strFic, "YRT");
        EXPECT_EQ(list.arrItems[2].segmentList.intSegmentCount, 2);
        // Nothing may reach the agent's messenger in either pass.
        EXPECT_TRUE(b.messenger.shown.empty());
    }
}

} // namespace
} // namespace tolvik::test
