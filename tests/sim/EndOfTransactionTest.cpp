// Ending a booking: with stored fares the host first warns about the fare
// guarantee, and only an "ER" sent right after the warning completes the end.
#include "SimTestSupport.h"

#include <algorithm>

namespace tolvik::sim::test {
namespace {

const std::string kQuote = "FQP1.3/CCX-PRI*1A2B:P/S1.2";

struct EndCase {
    const char* name;
    std::vector<std::string> entries;
    const char* outcomes; // per entry: W warned, E ended, N need received-from, F failed call, - anything else
    const char* faults = "";
};

// What an entry's reply tells, read the way the tool reads it (every line but the last).
char Outcome(SimulatedHost& host, const std::string& entry)
{
    std::vector<std::string> reply;
    try {
        reply = Send(host, entry);
    } catch (const HostCallError&) {
        return 'F';
    }
    const bool warned = std::any_of(reply.begin(), reply.end() - 1, [](const std::string& line) {
        return line.find("TO ENSURE FARE GUARANTEE - TICKET NOW") != std::string::npos;
    });
    if (warned)
        return 'W';
    if (reply[1] == "ZX7Q4K/1A2B")
        return 'E';
    return reply[1] == "NEED RECEIVED FROM" ? 'N' : '-';
}

class EndOfTransactionTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfTransactionTest, WarnsThenEnds)
{
    auto host = DefaultHostWith(GetParam().faults);
    ASSERT_TRUE(host);
    std::string outcomes;
    for (const std::string& entry : GetParam().entries)
        outcomes += Outcome(*host, entry);
    EXPECT_EQ(outcomes, GetParam().outcomes);
    const std::string expected = GetParam().outcomes;
    EXPECT_EQ(host->GetBooking().endCount, std::count(expected.begin(), expected.end(), 'E'));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EndOfTransactionTest,
    ::testing::Values(EndCase{"ErRightAfterTheWarningEnds", {kQuote, "R.P+ER", "ER"}, "-WE"},
                      EndCase{"DisplayInBetweenRearms", {kQuote, "R.P+ER", "*FF1", "ER", "ER"}, "-W-WE"},
                      EndCase{"MoveDownInBetweenRearms", {kQuote, "R.P+ER", "MD", "ER", "ER"}, "-W-WE"},
                      EndCase{"RefusedEntryInBetweenRearms", {kQuote, "R.P+ER", "XYZ", "ER", "ER"}, "-W-WE"},
                      EndCase{"ReceivedFromAgainWarnsAgain", {kQuote, "R.P+ER", "R.P+ER", "ER"}, "-WWE"},
                      EndCase{"PlainErWarnsFirst", {kQuote, "R.P", "ER", "ER"}, "--WE"},
                      EndCase{"NoStoredFaresEndsAtOnce", {"R.P+ER", "ER"}, "EN"},
                      EndCase{"AllFaresCancelledEndsAtOnce", {kQuote, "FX1", "R.NAME+ER"}, "--E"},
                      EndCase{"EachTransactionWarns", {kQuote, "R.P+ER", "ER", "R.P+ER", "ER"}, "-WEWE"},
                      EndCase{"NoReceivedFromNoEnd", {kQuote, "ER", "ER"}, "-NN"},
                      EndCase{"FaultReplyInBetweenRearms",
                              {kQuote, "R.P+ER", "NP.X", "ER", "ER"},
                              "-W-WE",
                              "[fault]\nentry = NP.X\nreply = A\n"},
                      EndCase{"RefusedErRearms",
                              {kQuote, "R.P+ER", "ER", "ER", "ER"},
                              "-W-WE",
                              "[fault]\nentry = ER\ntimes = 1\nreply = A\n"},
                      // a call that fails never reached the host, so the warning still stands
                      EndCase{"FailedCallInBetweenKeepsTheWarning",
                              {kQuote, "R.P+ER", "MD", "ER"},
                              "-WFE",
                              "[fault]\nentry = MD\nerror-number = -1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndOfTransactionTest, CompletingTheEndConsumesTheReceivedFromButKeepsItForTheRecord)
{
    auto host = DefaultHost();
    Send(*host, kQuote);
    Send(*host, "*FB1");
    Send(*host, "R.MARY+ER");
    Send(*host, "ER");
    const Booking& booking = host->GetBooking();
    EXPECT_EQ(booking.receivedFrom, "MARY");
    EXPECT_FALSE(booking.receivedFromOpen);
    EXPECT_FALSE(booking.fareBuild); // the end closes an unfinished fare build
    EXPECT_EQ(Send(*host, "ER")[1], "NEED RECEIVED FROM");
}

} // namespace
} // namespace tolvik::sim::test
