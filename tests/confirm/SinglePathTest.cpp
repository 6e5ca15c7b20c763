// The net price and payment screens of the single-payment path: what their
// Nexts check, write and leave for the next screen.
#include "booking/TableColumns.h"
#include "tests/confirm/SinglePathRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvik::test {
namespace {

using ::testing::ElementsAre;

// Start to Quote with passengers 1 and 3 adults, 2 a child.
struct NetPriceFixture : ::testing::Test {
    // Holds the simulated host; in its arrNames table passenger n sits on row n+1, so row 2 is
    // passenger 1 and row 4 is passenger 3.
    SimBookingHarness h;
    // Rows indexed through NetPriceRowOf; they start value-initialized and are handed back into
    // each PrepareNetPriceRows, so fields typed earlier carry into the next reading.
    NetPriceRowsView rows{};

    void SetUp() override
    {
        // Makes passenger 2 a child, so the quote holds the types AD and CH and the SC row stays
        // hidden.
        h.SetType(2, kCH);
        // An assert failing in SetUp stops the test before its body, so every test here starts
        // past the quote screen.
        ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
    }
    // Returns a reference so tests can type into the row, using the same type-code mapping as
    // RunSinglePath.
    NetPriceRowView& Row(const char* code) { return rows[static_cast<size_t>(NetPriceRowOf(code))]; }
};

TEST_F(NetPriceFixture, RowsShowTheQuotedTypesAndPresetNetFareOnlyForNetContract)
{
    // Values typed before the first reading: the ASF must survive it, while the net fare and the
    // stray SC private price must be replaced by what the reading decides.
    Row("AD").asf = "50";
    Row("AD").netFare = "999";
    Row("SC").privatePrice = "1";
    // value() fails the test if the reading returns no rows.
    rows = PrepareNetPriceRows(h.api.Work(), h.selection, rows).value();
    EXPECT_TRUE(Row("AD").visible);
    EXPECT_TRUE(Row("CH").visible);
    // SC was not quoted, so it is hidden and its typed private price is cleared.
    EXPECT_FALSE(Row("SC").visible);
    EXPECT_EQ(Row("SC").privatePrice, "");
    EXPECT_EQ(Row("AD").privatePrice, "3500");
    EXPECT_EQ(Row("CH").privatePrice, "2600");
    EXPECT_EQ(Row("AD").netFare, "") << "Selling (:P) leaves the net fare to the agent";
    EXPECT_EQ(Row("AD").asf, "50") << "ASF survives a new reading";

    // Switching to contract01 makes the reading preset each net fare to its private price, 3500
    // for AD and 2600 for CH.
    h.selection.quote.contract02 = false;
    h.selection.quote.contract01 = true;
    rows = PrepareNetPriceRows(h.api.Work(), h.selection, rows).value();
    EXPECT_EQ(Row("AD").netFare, "3500");
    EXPECT_EQ(Row("CH").netFare, "2600");
}

TEST_F(NetPriceFixture, NextRefusesTheFirstBadRowAndWritesNothing)
{
    struct Case {
        const char* name;
        TypedPrices ad, ch;
        const char* message;
    };
    // A bad second row refuses even when the first is good, and within one row the net fare check
    // runs before the ASF check. Exponent forms such as 1e2 are refused although strtod would
    // accept them.
    const Case cases[] = {
        {"empty net fare", {"", "", ""}, {"2800", "", ""}, "Please fill in Net Price for all passenger types"},
        {"blank net fare", {"  ", "", ""}, {"2800", "", ""}, "Please fill in Net Price for all passenger types"},
        {"net fare not a number",
         {"35O0", "", ""},
         {"2800", "", ""},
         "Please fill in Net Price for all passenger types"},
        {"ASF not a number", {"3500", "1OO", ""}, {"2800", "", ""}, "ASF must be numeric"},
        {"IF not a number", {"3500", "", "x"}, {"2800", "", ""}, "IF must be numeric"},
        {"ASF in exponent form", {"3500", "1e2", ""}, {"2800", "", ""}, "ASF must be numeric"},
        {"IF in exponent form", {"3500", "", "2E1"}, {"2800", "", ""}, "IF must be numeric"},
        {"second row checked too", {"3500", "", ""}, {"", "", ""}, "Please fill in Net Price for all passenger types"},
        {"net fare before ASF", {"", "bad", ""}, {"2800", "", ""}, "Please fill in Net Price for all passenger types"},
    };
    rows = PrepareNetPriceRows(h.api.Work(), h.selection, rows).value();
    // Snapshot of the names table, so each refusal can be shown to leave every passenger's net
    // fare column as it was.
    const TextTable before = h.api.arrNames;
    for (const Case& c : cases) {
        // Clears the previous case's messages so that the size check counts only this case's one
        // message.
        h.messenger.shown.clear();
        // Each row is rebuilt whole, in field order: visible, private price, net fare, ASF, IF.
        Row("AD") = {true, "3500", c.ad.netFare, c.ad.asf, c.ad.ifAmount};
        Row("CH") = {true, "2600", c.ch.netFare, c.ch.asf, c.ch.ifAmount};
        const StoreNetPricesResult result = StoreNetPrices(h.api, h.api, h.api, rows, h.selection.names);
        EXPECT_FALSE(result.stored) << c.name;
        ASSERT_EQ(h.messenger.shown.size(), 1u) << c.name;
        EXPECT_EQ(h.messenger.shown[0].text, c.message) << c.name;
        EXPECT_EQ(h.messenger.shown[0].icon, MessageIcon::Error) << c.name;
        // Starts at row 2, the first passenger row.
        for (int row = 2; row <= before.RowCount(); ++row)
            EXPECT_EQ(h.api.arrNames.at(names_col::kNetFare, row), before.at(names_col::kNetFare, row)) << c.name;
    }
}

TEST_F(NetPriceFixture, NextWritesTrimmedFiguresOfTickedPassengersAndBuildsTheList)
{
    rows = PrepareNetPriceRows(h.api.Work(), h.selection, rows).value();
    // Blanks around a figure are trimmed before it is written, and an ASF of blanks only is
    // written as empty.
    Row("AD").netFare = " 3500 ";
    Row("AD").asf = "   ";
    Row("AD").ifAmount = "12";
    Row("CH").netFare = "2800";
    Row("CH").asf = "80";
    Row("SC") = {false, "", "not checked", "x", "y"}; // hidden rows are never tested
    h.selection.names.rows[2].ticked = false;         // passenger 3 keeps its columns
    // Passenger 3's net fare before the store: an unticked passenger is not written, even though
    // its adult row is filled.
    const std::string untouched = h.api.arrNames.at(names_col::kNetFare, 4);

    const StoreNetPricesResult result = StoreNetPrices(h.api, h.api, h.api, rows, h.selection.names);
    ASSERT_TRUE(result.stored);
    EXPECT_EQ(h.api.arrNames.at(names_col::kNetFare, 2), "3500");
    EXPECT_EQ(h.api.arrNames.at(names_col::kAsf, 2), "");
    EXPECT_EQ(h.api.arrNames.at(names_col::kIf, 2), "12");
    EXPECT_EQ(h.api.arrNames.at(names_col::kNetFare, 3), "2800");
    EXPECT_EQ(h.api.arrNames.at(names_col::kNetFare, 4), untouched);

    // Only ticked passengers enter the list, so passenger 3 is left out and the keys run n1, n2.
    ASSERT_EQ(result.listRows.size(), 2u);
    const SinglePaymentListRow& adult = result.listRows[0];
    EXPECT_EQ(adult.key, "n1");
    EXPECT_EQ(adult.name, "TAI MAN MR,CHAN");
    EXPECT_EQ(adult.type, "AD");
    EXPECT_EQ(adult.privateFare, "HKD  3500");
    EXPECT_EQ(adult.netFare, "HKD 3500");
    EXPECT_EQ(adult.asf, "");
    EXPECT_EQ(adult.ifAmount, "12") << "the IF cell carries no currency";
    EXPECT_EQ(result.listRows[1].key, "n2");
    // Passenger 2 is the child; its ASF of 80 gets the currency prefix, while the adult's empty
    // ASF stays empty.
    EXPECT_EQ(result.listRows[1].asf, "HKD 80");
}

TEST_F(NetPriceFixture, TwoPassengersOfOneTypeShareTheRow)
{
    rows = PrepareNetPriceRows(h.api.Work(), h.selection, rows).value();
    // One figure per type row: passengers 1 and 3 are both adults, so both receive 3300.
    Row("AD").netFare = "3300";
    Row("CH").netFare = "2500";
    ASSERT_TRUE(StoreNetPrices(h.api, h.api, h.api, rows, h.selection.names).stored);
    EXPECT_EQ(h.api.arrNames.at(names_col::kNetFare, 2), "3300");
    EXPECT_EQ(h.api.arrNames.at(names_col::kNetFare, 4), "3300");
}

TEST(NetPriceRegional, CommaIsTheSeparatorTypedAndShownButHostEntriesUsePoint)
{
    SimBookingHarness h;
    WorkedExampleChoices(h);
    // With a comma separator, figures typed with a comma are read as numbers.
    h.api.decimalSeparator = ',';
    // Queues a No as the answer to the one question shown along this path.
    h.messenger.answers = {MessageAnswer::No};
    const SinglePathRun run = RunSinglePath(h, {{"AD", {"3500,5", "100,50", ""}}, {"CH", {"2800", "", ""}}},
                                            SinglePaymentView{SingleListPosition(FormOfPayment::Cash), "", ""});
    ASSERT_TRUE(run.stored);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(*run.outcome, ConfirmOutcome::Continue);
    // The net fare typed as 3500,5 reaches the ticket modifier entry as NFHKD3501; the commission
    // 5 and NONEND come from WorkedExampleChoices.
    EXPECT_THAT(h.host->ReceivedEntries(), ::testing::Contains("TMU3FS/Z5/NFHKD3501/EBNONEND/ET/ASF100,50"));

    // A point typed under a comma locale is not a number there.
    NetPriceRowsView rows = run.rows;
    // rows[0] is the adult row, the one the run typed 3500,5 into.
    rows[0].netFare = "3500.5";
    EXPECT_FALSE(StoreNetPrices(h.api, h.api, h.api, rows, h.selection.names).stored);
}

// Next on the private quote screen pressed again after the stored private
// fare was lost in the terminal, or answered without a ticked passenger or a
// currency: the agent is told, no figure of the first reading is taken, and
// the fare stays the one that leaving or closing cancels.
TEST(PrivateQuoteNext, AStoredPrivateFareThatCannotBeReadIsToldAndGoesNoFurther)
{
    // A stored quote that names passengers 1 to 3 and carries a base fare but no currency element.
    const std::string noCurrency =
        "<AgencyPNRBFDisplay_7_0><DocProdDisplayStoredQuote><GenQuoteDetails><BaseFareAmt>3300</BaseFareAmt>"
        "<TotAmt>3668</TotAmt><UniqueKey>1</UniqueKey></GenQuoteDetails><AgntEnteredPsgrDescInfo><UniqueKey>1"
        "</UniqueKey><ApplesToAry><AppliesTo><AbsNameNum>1</AbsNameNum></AppliesTo><AppliesTo><AbsNameNum>2"
        "</AbsNameNum></AppliesTo><AppliesTo><AbsNameNum>3</AbsNameNum></AppliesTo></ApplesToAry>"
        "</AgntEnteredPsgrDescInfo></DocProdDisplayStoredQuote></AgencyPNRBFDisplay_7_0>";
    const struct {
        const char* name;
        std::string response;
        const char* message;
        const char* privateFare; // column 6 of passenger 1 after the failed reading
    } cases[] = {
        {"fare does not exist",
         "<AgencyPNRBFDisplay_7_0><ErrText><Err>1</Err><Text>FARE DOES NOT EXIST</Text></ErrText>"
         "</AgencyPNRBFDisplay_7_0>",
         "The stored private fare could not be read from the host:\r\nFARE DOES NOT EXIST\r\nPlease quote again.",
         "UNKNOWN"},
        {"no passenger named", "<AgencyPNRBFDisplay_7_0><DocProdDisplayStoredQuote/></AgencyPNRBFDisplay_7_0>",
         "The stored private fare could not be read from the host for passenger 1 TAI MAN MR, CHAN.\r\n"
         "Please quote again.",
         "UNKNOWN"},
        {"no currency", noCurrency,
         "The stored private fare could not be read from the host for passenger 1 TAI MAN MR, CHAN.\r\n"
         "Please quote again.",
         " 3300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault section lets the first fare display through and answers the second with the
        // case's response, so the first reading succeeds and the second fails.
        SimBookingHarness h("[fault]\nrequest = fare-display\nskip = 1\ntimes = 1\nresponse = " + c.response + "\n");
        ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
        // The first reading, from empty rows, gives the adult private price 3500; the ASF then
        // typed must not be taken into the failed second reading.
        NetPriceRowsView rows = PrepareNetPriceRows(h.api.Work(), h.selection, {}).value();
        ASSERT_EQ(rows[0].privatePrice, "3500");
        rows[0].asf = "100";

        // Count of entries sent so far; the failed reading must add none.
        const size_t sent = h.EntryCount();
        EXPECT_FALSE(PrepareNetPriceRows(h.api.Work(), h.selection, rows).has_value());
        ASSERT_THAT(h.MessageTexts(), ElementsAre(c.message));
        EXPECT_EQ(h.messenger.shown.back().icon, MessageIcon::Error);
        EXPECT_EQ(h.EntryCount(), sent);
        // The first two responses leave UNKNOWN in passenger 1's private fare column, while the
        // no-currency response leaves its base fare there as " 3300".
        EXPECT_EQ(h.api.arrNames.at(names_col::kPrivateFare, 2), c.privateFare);
        EXPECT_EQ(h.api.strPrivateCurrency, "");
        // The fare number still points at stored fare 1, so the unload below cancels it and no
        // stored fare remains.
        EXPECT_EQ(h.api.strPrivateFareNum, "1");
        Unload(h);
        EXPECT_TRUE(h.StoredFareNumbers().empty());
    }
}

// Payment screen checks: nothing reaches the host when they refuse.
TEST(SinglePaymentNext, RefusalsSendNothing)
{
    struct Case {
        const char* name;
        SinglePaymentView payment;
        const char* message;
    };
    // Blank card info counts as missing for a credit card, and -1 means no list position was
    // chosen. Control characters in either text field are refused here, before any entry is built.
    const Case cases[] = {
        {"credit card without card info",
         {SingleListPosition(FormOfPayment::CreditCard), "   ", ""},
         "Please fill in card info"},
        {"nothing chosen", {-1, "", ""}, "Please select a form of payment"},
        {"card info on two lines",
         {SingleListPosition(FormOfPayment::CreditCard), "VI4111111111111111\r\nFX1", ""},
         "Card Info may not contain a carriage return: the host cannot take control characters in an entry."},
        {"additional info with a tab",
         {SingleListPosition(FormOfPayment::Miscellaneous), "", "A\tB"},
         "Additional Info may not contain a tab: the host cannot take control characters in an entry."},
    };
    for (const Case& c : cases) {
        // A fresh harness for each case, so no earlier case's entries or messages are counted.
        SimBookingHarness h;
        ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
        const size_t sent = h.EntryCount();
        const SinglePaymentNextResult result = SinglePaymentNext(h.api.Work(), h.selection, c.payment);
        EXPECT_FALSE(result.showConfirmation) << c.name;
        EXPECT_THAT(h.MessageTexts(), ElementsAre(c.message)) << c.name;
        EXPECT_EQ(h.EntryCount(), sent) << c.name;
        // The private fare stays stored as number 1 because no cancel was sent.
        EXPECT_EQ(h.api.strPrivateFareNum, "1") << c.name;
    }
}

TEST(SinglePaymentNext, CancelsBothFaresAndStoresThePublishedOneForTheConfirmation)
{
    SimBookingHarness h;
    ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
    const SinglePaymentNextResult result = SinglePaymentNext(h.api.Work(), h.selection,
                                                             {SingleListPosition(FormOfPayment::Miscellaneous), "",
                                                              ""});
    EXPECT_TRUE(result.showConfirmation);
    EXPECT_TRUE(result.confirmEnabled);
    EXPECT_TRUE(result.copyPrivateText);
    // rfind from position 0 checks that the text starts with the header and the *FF2 display of
    // the newly stored published fare.
    EXPECT_EQ(result.publishedText.rfind("Published Fare Quote Screen \r\n\r\n>*FF2\r\n", 0), 0u)
        << result.publishedText;
    // Only the published fare stored by this Next remains; the private fare is cancelled and its
    // number reset to UNKNOWN.
    EXPECT_THAT(h.StoredFareNumbers(), ElementsAre(2));
    EXPECT_EQ(h.api.strPrivateFareNum, "UNKNOWN");
}

TEST(SinglePaymentNext, UnreadPublishedQuoteShowsNoInformationAndDisablesConfirm)
{
    // Lets one FQP entry through and replaces the reply of the next one, so the published quote
    // made by this Next cannot be read.
    SimBookingHarness h(R"(
[fault]
entry-prefix = FQP
skip = 1
reply = NO VALID FARE FOR INPUT CRITERIA
)");
    ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
    const SinglePaymentNextResult result = SinglePaymentNext(h.api.Work(), h.selection,
                                                             {SingleListPosition(FormOfPayment::Cash), "", ""});
    EXPECT_TRUE(result.showConfirmation);
    // The confirmation still opens so that the agent sees the text, but Confirm cannot be pressed
    // and no private text is copied.
    EXPECT_FALSE(result.confirmEnabled);
    EXPECT_EQ(result.publishedText, "No information available.");
    EXPECT_FALSE(result.copyPrivateText);
}

TEST(SinglePaymentNext, FailedCancelStaysOnThePaymentScreen)
{
    // Makes the FX1 entry fail with a host call error, so cancelling the private fare fails.
    SimBookingHarness h(R"(
[fault]
entry = FX1
error-number = -2147467259
error-text = Unspecified error
)");
    ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
    const SinglePaymentNextResult result = SinglePaymentNext(h.api.Work(), h.selection,
                                                             {SingleListPosition(FormOfPayment::Cash), "", ""});
    EXPECT_FALSE(result.showConfirmation);
    // The message gives the number in decimal and as 32-bit upper-case hex.
    EXPECT_THAT(h.MessageTexts(), ElementsAre("Error (-2147467259) Unspecified error\r\nError Code in Hex - 80004005"));
    EXPECT_EQ(h.api.strPrivateFareNum, "1") << "the fare is still stored: the window's close cancels it";
}

} // namespace
} // namespace tolvik::test
