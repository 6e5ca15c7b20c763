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

// One passenger whose private fare and taxes are amounts of `places` decimals.
std::string OnePassengerScenario(const std::string& currency, int places, const std::string& fare,
                                 const std::string& tax1, const std::string& tax2)
{
    std::string fares;
    for (const char* kind : {"private", "published"})
        fares += std::string("[fare]\nkind = ") + kind + "\ntype = AD\ncarrier = CX\n"
                 + (kind == std::string("private") ? "pseudo = 1A2B\n" : "") + "currency = " + currency
                 + "\ndecimals = " + std::to_string(places) + "\nfare = " + fare + "\ntax = " + tax1 + "\ntax = " + tax2
                 + "\nconstruction = HKG CX LON 100.00Y NUC100.00END ROE7.78\nfic = YAD\n\n";
    return "[signin]\nstate = galileo\n\n[booking]\nrecloc = QW12ER\n\n[surname]\nname = CHAN\n\n"
           "[passenger]\nabsnamenum = 1\nfname = TAI MAN MR\n\n"
           "[segment]\nsegnum = 1\nairv = CX\nfltnum = 251\nbic = Y\ndt = 20261105\nstartairp = HKG\n"
           "endairp = LHR\nstarttm = 2355\nendtm = 545\ndaychg = 00\n\n"
           + fares;
}

// The tax amount is the host's total less its fare, both to the currency's
// places: shown as the host has it, and the pre-filled slot 1 pays it exactly.
TEST(MultiPrivateQuoteNext, TheTaxAmountHasThePrivateCurrencysPlaces)
{
    const struct {
        const char* currency;
        int places;
        const char* fare;
        const char* tax1;
        const char* tax2;
        const char* taxAmount;
    } cases[] = {
        {"USD", 2, "54321.09", "US 100.00", "XF 23.35", "123.35"},
        {"KWD", 3, "1234.567", "KW 1.250", "YQ 11.005", "12.255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        SimBookingHarness h(OnePassengerScenario(c.currency, c.places, c.fare, c.tax1, c.tax2), true);
        h.selection.names.fmrNo = false;
        h.selection.names.fmrYes = true;
        ASSERT_EQ(StartToQuote(h.api.Work(), h.selection).screen, StartToQuoteResult::Screen::MultiPrivateQuote);
        MultiPaymentState state;
        const MultiPaymentStart start = MultiPrivateQuoteNext(h.api.Work(), h.selection, state);
        ASSERT_TRUE(start.first) << ::testing::PrintToString(h.MessageTexts());
        EXPECT_EQ(state.strTaxAmount, c.taxAmount);
        EXPECT_EQ(state.strTotalToBeCollected, c.taxAmount);
        EXPECT_EQ(start.first->labels.total,
                  std::string("Total to be collected   :  ") + c.currency + " " + c.taxAmount);

        // The payment screen takes the collected amount to two decimals, so
        // only a currency of at most two pays its pre-filled total at once.
        if (c.places > 2)
            continue;
        const MultiPaymentNextResult next = MultiPaymentNext(
            h.api.Work(), h.selection.names, state,
            TypePayment(h.api, state, "1", {"0", {{MultiListPosition(FormOfPayment::Cash), c.taxAmount}}}));
        EXPECT_EQ(next.outcome, MultiPaymentNextResult::Outcome::Confirmation)
            << ::testing::PrintToString(h.MessageTexts());
    }
}

} // namespace
} // namespace tolvik::test
