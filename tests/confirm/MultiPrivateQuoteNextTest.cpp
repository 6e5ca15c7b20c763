// Next on the multi private quote screen, on the simulated host: both quotes
// read afresh, the ticked passengers marked, the first one loaded.
#include "tests/confirm/MultiPathRunner.h"

#include <gtest/gtest.h>

namespace tolvik::test {
namespace {

TEST(MultiPrivateQuoteNext, ReadsBothQuotesAndLoadsTheFirstTickedPassenger)
{
    SimBookingHarness h(FmrScenarioText(), true);
    FmrWorkedChoices(h);
    h.selection.names.rows[0].ticked = false;
    ASSERT_EQ(StartToQuote(h.api.Work(), h.selection).screen, StartToQuoteResult::Screen::MultiPrivateQuote);
    size_t from = h.EntryCount();
    MultiPaymentState state;
    MultiPaymentStart start = MultiPrivateQuoteNext(h.api.Work(), h.selection, state);
    ASSERT_FALSE(start.refused);
    // The private fare is cancelled, the published one quoted and kept.
    std::vector<std::string> entries = h.EntriesFrom(from);
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], "FX1");
    EXPECT_EQ(entries[1], "FQP2*CH/CCX:N/S1@YCORP1.2@YCORP2");
    EXPECT_EQ(entries[2], "*FF2");
    EXPECT_EQ(h.api.strPublishedFareNum, "2");
    EXPECT_EQ(h.api.arrNames.at(4, 2), "N/A");
    EXPECT_EQ(h.api.arrNames.at(4, 3), "TO SET");
    EXPECT_EQ(start.nextCaption, "Next >>");
    ASSERT_TRUE(start.first);
    EXPECT_EQ(start.first->name02, "2");
    EXPECT_EQ(start.first->name03, "SIU MING MSTR, CHAN");
    EXPECT_EQ(state.strTaxAmount, "500");
    EXPECT_EQ(start.first->labels.total, "Total to be collected   :  HKD 500");
    EXPECT_TRUE(h.messenger.shown.empty()) << ::testing::PrintToString(h.MessageTexts());

    // Back and Next again quote both fares again.
    from = h.EntryCount();
    start = MultiPrivateQuoteNext(h.api.Work(), h.selection, state);
    entries = h.EntriesFrom(from);
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[0], "FQP2*CH/CCX-ABCD*1A2B:P/S1.2");
    EXPECT_EQ(entries[1], "*FF3");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "FX3"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "FX2"), 1);
    EXPECT_EQ(h.StoredFareNumbers(), std::vector<int>{4});
}

TEST(MultiPrivateQuoteNext, APassengerTheStoredQuoteDoesNotNameIsRefusedAndNothingMoves)
{
    // The stored private fare comes back without the passengers' figures.
    SimBookingHarness h(
        FmrScenarioText()
            + "\n[fault]\nrequest = fare-display\nresponse = <AgencyPNRBFDisplay_7_0></AgencyPNRBFDisplay_7_0>\n",
        true);
    FmrWorkedChoices(h);
    ASSERT_EQ(StartToQuote(h.api.Work(), h.selection).screen, StartToQuoteResult::Screen::MultiPrivateQuote);
    const size_t from = h.EntryCount();
    MultiPaymentState state;
    const MultiPaymentStart start = MultiPrivateQuoteNext(h.api.Work(), h.selection, state);
    EXPECT_TRUE(start.refused);
    EXPECT_EQ(h.MessageTexts(),
              std::vector<std::string>{"The stored private fare could not be read from the host for passenger 1 "
                                       "TAI MAN MR, CHAN.\r\nPlease quote again."});
    EXPECT_EQ(h.messenger.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(h.EntriesFrom(from), std::vector<std::string>{});
    EXPECT_EQ(h.api.arrNames.at(4, 2), "");
}

// Back and Next again, when the host has lost the private fare it has just
// stored: the agent reads the host's own text, nothing of the first Next's
// figures is used, and both fares held stay for the window's close to cancel.
TEST(MultiPrivateQuoteNext, APrivateFareTheHostNoLongerHoldsIsToldAndNothingMoves)
{
    SimBookingHarness h(FmrScenarioText()
                            + "\n[fault]\nrequest = fare-display\nskip = 2\ntimes = 1\nresponse = "
                              "<AgencyPNRBFDisplay_7_0><ErrText><Err>1</Err><Text>FARE DOES NOT EXIST</Text>"
                              "</ErrText></AgencyPNRBFDisplay_7_0>\n",
                        true);
    FmrWorkedChoices(h);
    ASSERT_EQ(StartToQuote(h.api.Work(), h.selection).screen, StartToQuoteResult::Screen::MultiPrivateQuote);
    MultiPaymentState state;
    ASSERT_FALSE(MultiPrivateQuoteNext(h.api.Work(), h.selection, state).refused);

    const size_t from = h.EntryCount();
    EXPECT_TRUE(MultiPrivateQuoteNext(h.api.Work(), h.selection, state).refused);
    ASSERT_EQ(h.MessageTexts(), std::vector<std::string>{"The stored private fare could not be read from the "
                                                         "host:\r\nFARE DOES NOT EXIST\r\nPlease quote again."});
    EXPECT_EQ(h.messenger.shown[0].icon, MessageIcon::Error);
    const std::vector<std::string> entries = h.EntriesFrom(from);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], "FQP1.2*CH/CCX-ABCD*1A2B:P/S1.2") << "the private fare quoted again, then read";
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const std::string& e) { return e.rfind("FX", 0) == 0; }),
              0)
        << ::testing::PrintToString(entries);
    EXPECT_EQ(h.api.arrNames.at(6, 2), "UNKNOWN");
    EXPECT_EQ(h.api.strPrivateCurrency, "");
    EXPECT_EQ(h.StoredFareNumbers(), (std::vector<int>{2, 3}));
    CancelPrivateStoredFare(h.api, h.api);
    CancelPublishedStoredFare(h.api, h.api);
    EXPECT_TRUE(h.StoredFareNumbers().empty());
}

} // namespace
} // namespace tolvik::test
