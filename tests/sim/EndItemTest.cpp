// The end item: one line of the terminal may hold several entries, each run in
// turn, as a real host runs them.
#include "SimTestSupport.h"

#include "sim/HostStateDump.h"

#include <gmock/gmock.h>

namespace tolvik::sim::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// An adult fare quote the default booking accepts; it stores one fare, so a later end warns first.
const std::string kQuote = "FQP1.3/CCX-PRI*1A2B:P/S1.2";

TEST(EndItem, ReceivedFromCarryingEntriesRunsThemAll)
{
    auto host = DefaultHost();
    // "+" splits the line into three entries run in order, while the echo line still shows the
    // whole line.
    const std::vector<std::string> reply = Send(*host, "R.P+XI+ER");
    EXPECT_EQ(reply[0], ">R.P+XI+ER");
    const std::vector<std::string> state = DescribeHostState(*host);
    EXPECT_THAT(state, Contains("= host received-from \"P\""));
    EXPECT_THAT(state, Contains("= host itinerary cancelled"));
    EXPECT_THAT(state, Contains("= host ended 1"));
    // Nothing is left to quote.
    EXPECT_EQ(Send(*host, kQuote)[1], "NO ITINERARY EXISTS FOR FARE QUOTATION");
}

TEST(EndItem, ChainedEndOfTransactionWarnsAsBeforeAndTheNextErEnds)
{
    // With a stored fare, the chained ER only warns. The next plain ER ends the booking exactly
    // once, and no XI was entered, so nothing is cancelled.
    auto host = DefaultHost();
    Send(*host, kQuote);
    EXPECT_EQ(Send(*host, "R.P+ER")[1], "TO ENSURE FARE GUARANTEE - TICKET NOW");
    Send(*host, "ER");
    EXPECT_EQ(host->GetBooking().endCount, 1);
    EXPECT_THAT(DescribeHostState(*host), Not(Contains("= host itinerary cancelled")));
}

TEST(EndItem, FareBuildItemsStayOneEntry)
{
    // Inside a fare build "+" separates build items instead of ending the entry. The text after
    // "FBU" is kept as one update, and no XI slips through.
    auto host = DefaultHost();
    Send(*host, kQuote);
    Send(*host, "*FB1");
    Send(*host, "FBUFARE/HKD4000+TTL/+FB1/YRT");
    EXPECT_EQ(host->GetBooking().Fares().front().fareBuildUpdates,
              std::vector<std::string>{"FARE/HKD4000+TTL/+FB1/YRT"});
    EXPECT_FALSE(host->GetBooking().itineraryCancelled);
}

TEST(EndItem, PipeEndsAnEntryOnlyWhereTheAccessProfileMapsIt)
{
    auto plain = DefaultHost();
    // Without a mapping "|" is an ordinary character, so it stays inside the received-from text.
    Send(*plain, "R.P|XI");
    EXPECT_EQ(plain->GetBooking().receivedFrom, "P|XI");
    EXPECT_FALSE(plain->GetBooking().itineraryCancelled);

    std::string scenario = DefaultScenarioText();
    const size_t signIn = scenario.find("[signin]\n");
    ASSERT_NE(signIn, std::string::npos);
    // Adding 9, the length of "[signin]\n", puts the key on the line right after the section
    // header, inside that section.
    scenario.insert(signIn + 9, "end-item = |\n");
    auto mapped = HostFrom(scenario);
    ASSERT_TRUE(mapped);
    Send(*mapped, kQuote);
    Send(*mapped, "*FB1");
    // "|" is read as "+": it separates the items of a fare build and ends any other entry.
    Send(*mapped, "FBUFARE/HKD4000|TTL/");
    EXPECT_EQ(mapped->GetBooking().Fares().front().fareBuildUpdates, std::vector<std::string>{"FARE/HKD4000+TTL/"});
    EXPECT_FALSE(mapped->GetBooking().itineraryCancelled);
    Send(*mapped, "R.P|XI");
    EXPECT_EQ(mapped->GetBooking().receivedFrom, "P");
    EXPECT_TRUE(mapped->GetBooking().itineraryCancelled);
}

} // namespace
} // namespace tolvik::sim::test
