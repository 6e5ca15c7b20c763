// Stepping through the passengers of the multi-payment path: loading, storing
// the receivable entries (with apply-all per type) and the confirmation screen.
#include "confirm/MultiPaymentStepping.h"
#include "tests/quote/QuoteTestSupport.h"

namespace tolvik::test {
namespace {

// Fixture for the multi-payment stepping tests on the quote test fake: passengers are added as
// rows of api.arrNames, and column 4 holds each one's payment status, which is "N/A" when
// unticked, "TO SET" when still to be paid, or the stored receivable entry.
class MultiPaymentSteppingTest : public QuoteTest {
protected:
    // Carries the tax amount and the total to be collected from MultiPaymentConfirmBack into each
    // MultiPaymentNext, so the same object must be passed through a whole run.
    MultiPaymentState state;

    // A quoted passenger: private fare and total as the stored quote reader leaves them.
    int Passenger(const std::string& number, const char* code, const std::string& fare, const std::string& total,
                  bool ticked = true)
    {
        // The first passenger added lands in row 2 (row 1 is never used here), so a test's third
        // passenger is row 4.
        const int row = AddPassenger(number, code, ticked);
        // Column 6 is the private fare and column 10 the total. The tax the passenger owes is
        // total less fare, e.g. " 1234.5" - " 1000" = 234.5.
        api.arrNames.at(6, row) = fare;
        api.arrNames.at(10, row) = total;
        return row;
    }

    // The payment screen of the loaded passenger, all paid in cash.
    MultiPaymentView Screen(const MultiPassengerLoad& load, const std::string& cash)
    {
        MultiPaymentView view;
        view.paymentSlots[0].formOfPay = MultiListPosition(FormOfPayment::Cash);
        view.paymentSlots[0].amount = cash;
        // Slots 1 and 2 and the net, cd and vc fields are set to "0" so that only the cash in slot
        // 0 counts towards the amount collected.
        view.paymentSlots[1].amount = view.paymentSlots[2].amount = "0";
        view.net = "0";
        view.cd = view.vc = "0";
        // name02 and the difference label must come from the load being answered, or Next would
        // act on another passenger or another difference.
        view.name02 = load.name02;
        view.differenceLabel = load.labels.difference;
        return view;
    }

    std::string Column(int column, int row) { return api.arrNames.at(column, row); }

    void SetUp() override
    {
        api.strPublishedCurrency = "HKD";
        // HKD with two decimal places is what gives the "HKD 200" labels and the ".50" amounts in
        // the stored entries.
        api.intPrivateDecPos = 2;
    }
};

TEST_F(MultiPaymentSteppingTest, StartingOverMarksTheTickedAndLoadsTheFirst)
{
    Passenger("1", kAD, " 1000", " 1234.5", false);
    Passenger("2", kCH, " 800", " 1000");
    Passenger("3", kAD, " 1000", " 1234.5");
    // The last argument is the net price. Here it is "0", so the total to be collected equals the
    // tax of the first ticked passenger: 1000 - 800 = 200.
    const MultiPaymentStart start = MultiPaymentConfirmBack(api, api, api, selection.names, state, "0");
    EXPECT_FALSE(start.refused);
    EXPECT_EQ(Column(4, 2), "N/A");
    EXPECT_EQ(Column(4, 3), "TO SET");
    EXPECT_EQ(Column(4, 4), "TO SET");
    // "Next Psg >" appears while more ticked passengers remain after the loaded one. With one
    // left, or the last loaded, the caption is "Next >>".
    EXPECT_EQ(start.nextCaption, "Next Psg >");
    ASSERT_TRUE(start.first);
    // Row 2 is unticked, so the first passenger loaded is the child in row 3.
    EXPECT_EQ(start.first->row, 3);
    EXPECT_EQ(start.first->name02, "2");
    EXPECT_EQ(start.first->name03, "FIRST2, LAST");
    EXPECT_EQ(state.strTaxAmount, "200");
    EXPECT_EQ(state.strTotalToBeCollected, "200");
    EXPECT_EQ(start.first->labels.total, "Total to be collected   :  HKD 200");
    EXPECT_EQ(start.first->labels.collected, "Amount Collected        :  HKD 200");
    EXPECT_EQ(start.first->labels.difference, "Difference Remaining  :  HKD 0");
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(MultiPaymentSteppingTest, OneTickedPassengerTakesNextAndKeepsTheNetPrice)
{
    Passenger("1", kAD, " 1000", " 1234.5");
    Passenger("2", kCH, " 800", " 1000", false);
    // With a comma separator the net "100,25" is added to the tax 234,5, giving 334,75, and
    // results keep the comma.
    api.decimalSeparator = ',';
    const MultiPaymentStart start = MultiPaymentConfirmBack(api, api, api, selection.names, state, "100,25");
    EXPECT_EQ(start.nextCaption, "Next >>");
    EXPECT_EQ(state.strTaxAmount, "234,5");
    EXPECT_EQ(state.strTotalToBeCollected, "334,75");
}

TEST_F(MultiPaymentSteppingTest, APassengerTheQuoteDidNotCoverIsRefusedByName)
{
    Passenger("1", kAD, " 1000", " 1234.5");
    // "UNKNOWN" is what the stored quote reader leaves for a passenger it could not price.
    Passenger("2", kCH, "UNKNOWN", "UNKNOWN");
    const MultiPaymentStart start = MultiPaymentConfirmBack(api, api, api, selection.names, state, "0");
    EXPECT_TRUE(start.refused);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_NE(messenger.shown[0].text.find("passenger 2 FIRST2, LAST"), std::string::npos);
    // The refusal happens before any row is marked, so even the priced passenger stays blank.
    EXPECT_EQ(Column(4, 2), ""); // nothing marked

    // The payment screen's Next refuses the same way and stores nothing.
    api.arrNames.at(4, 2) = "TO SET";
    MultiPassengerLoad first;
    first.name02 = "1";
    first.labels.difference = "Difference Remaining  :  HKD 0";
    const MultiPaymentNextResult next = MultiPaymentNext(api.Work(), selection.names, state, Screen(first, "234.5"));
    EXPECT_EQ(next.outcome, MultiPaymentNextResult::Outcome::Refused);
    EXPECT_EQ(Column(4, 2), "TO SET");
    EXPECT_EQ(messenger.shown.size(), 2u);
}

TEST_F(MultiPaymentSteppingTest, NextStoresTheEntryAndLoadsTheNextWithThePreviousPattern)
{
    const int first = Passenger("1", kAD, " 1000", " 1234.5");
    const int second = Passenger("2", kCH, " 800", " 1000");
    const MultiPaymentStart start = MultiPaymentConfirmBack(api, api, api, selection.names, state, "0");
    MultiPaymentView view = Screen(*start.first, "234.5");
    view.paymentSlots[1].formOfPay = MultiListPosition(FormOfPayment::CreditCard);
    view.paymentSlots[1].cardInfo = "370000000000028*D1204*A1234";
    view.paymentSlots[1].asf = " 50 ";
    view.paymentSlots[1].asfShown = true;
    view.paymentSlots[1].ifValue = " 7 ";
    view.paymentSlots[1].amount = "100";
    // The net, cd and vc values are trimmed when stored in columns 23, 21 and 22. The net also
    // becomes part of what the next passenger owes.
    view.net = " 100 ";
    view.cd = " C1 ";
    view.vc = "V2";
    // The total is raised to 334.5 to match cash 234.5 plus card 100, which is the total the
    // stored entry's header repeats.
    state.strTotalToBeCollected = "334.5";

    const MultiPaymentNextResult result = MultiPaymentNext(api.Work(), selection.names, state, view);
    ASSERT_EQ(result.outcome, MultiPaymentNextResult::Outcome::NextPassenger);
    // The entry is the total to two places and the currency, then one "/F;" part per paid slot:
    // "S$" for cash, and "F" for the card details followed by "$" and the amount.
    EXPECT_EQ(Column(4, first),
              "*MR TOTAL AMOUNT RECEIVABLE 334.50 HKD /F;S$234.50 /F;F370000000000028*D1204*A1234$100.00");
    EXPECT_EQ(Column(15, first), "50");
    EXPECT_EQ(Column(16, first), "7");
    EXPECT_EQ(Column(21, first), "C1");
    EXPECT_EQ(Column(22, first), "V2");
    EXPECT_EQ(Column(23, first), "100");
    EXPECT_EQ(Column(4, second), "TO SET");
    EXPECT_EQ(result.nextCaption, "Next >>");
    EXPECT_EQ(result.next.row, second);
    EXPECT_EQ(result.next.name02, "2");
    // The second passenger owes 100 + 200; the slots still hold 234.5 + 100.
    EXPECT_EQ(state.strTotalToBeCollected, "300");
    EXPECT_EQ(result.next.labels.collected, "Amount Collected        :  HKD 334.5");
    EXPECT_EQ(result.next.labels.difference, "Difference Remaining  :  HKD -34.5");

    // Next refuses until the amounts are changed.
    view.name02 = result.next.name02;
    view.differenceLabel = result.next.labels.difference;
    EXPECT_EQ(MultiPaymentNext(api.Work(), selection.names, state, view).outcome,
              MultiPaymentNextResult::Outcome::Refused);
    EXPECT_EQ(messenger.shown.back().text, "Difference Remaining not zero");
    EXPECT_EQ(Column(4, second), "TO SET");
}

TEST_F(MultiPaymentSteppingTest, ApplyAllStoresEveryTickedPassengerOfTheType)
{
    const int ad1 = Passenger("1", kAD, " 1000", " 1234.5");
    const int ch = Passenger("2", kCH, " 800", " 1000");
    const int ad2 = Passenger("3", kAD, " 1000", " 1234.5");
    // Unticked and of the same type, this passenger must not be reached by apply-all.
    const int adUnticked = Passenger("4", kAD, " 1000", " 1234.5", false);
    const MultiPaymentStart start = MultiPaymentConfirmBack(api, api, api, selection.names, state, "0");
    EXPECT_EQ(start.nextCaption, "Next Psg >");
    MultiPaymentView view = Screen(*start.first, "234.5");
    view.applyAll = true;

    const MultiPaymentNextResult result = MultiPaymentNext(api.Work(), selection.names, state, view);
    ASSERT_EQ(result.outcome, MultiPaymentNextResult::Outcome::NextPassenger);
    // The one cash entry is copied to every ticked AD row. No card part appears because slots 1
    // and 2 are zero.
    const std::string entry = "*MR TOTAL AMOUNT RECEIVABLE 234.50 HKD /F;S$234.50";
    EXPECT_EQ(Column(4, ad1), entry);
    EXPECT_EQ(Column(4, ad2), entry);
    EXPECT_EQ(Column(4, adUnticked), "N/A");
    EXPECT_EQ(Column(4, ch), "TO SET");
    // Both adults are stored at once, so the child is the last one left and gets "Next >>".
    EXPECT_EQ(result.nextCaption, "Next >>");
    EXPECT_EQ(result.next.row, ch);
}

TEST_F(MultiPaymentSteppingTest, ApplyAllWithACardIsRefusedBeforeAnythingIsStored)
{
    Passenger("1", kAD, " 1000", " 1234.5");
    Passenger("2", kAD, " 1000", " 1234.5");
    const MultiPaymentStart start = MultiPaymentConfirmBack(api, api, api, selection.names, state, "0");
    MultiPaymentView view = Screen(*start.first, "234.5");
    view.applyAll = true;
    view.paymentSlots[1].formOfPay = MultiListPosition(FormOfPayment::CreditCard);
    view.paymentSlots[1].cardInfo = "370000000000028*D1204*A1234";
    // The card check runs before storing, so neither row is written and both stay "TO SET".
    EXPECT_EQ(MultiPaymentNext(api.Work(), selection.names, state, view).outcome,
              MultiPaymentNextResult::Outcome::Refused);
    EXPECT_EQ(messenger.shown.back().text, "Credit card payment cannot use 'Apply all' function");
    EXPECT_EQ(Column(4, 2), "TO SET");
    EXPECT_EQ(Column(4, 3), "TO SET");
}

TEST_F(MultiPaymentSteppingTest, TheLastNextCancelsTheFaresAndShowsBothQuotes)
{
    Passenger("1", kAD, " 1000", " 1234.5");
    api.strPrivateFareNum = "5";
    api.strPublishedFareNum = "6";
    api.isPublishedQuoteRead = true;
    // Published quote lines are copied, after a header, into the confirmation text, each ending in
    // CRLF.
    api.arrPublishedQuoteLines = {">*FF6", "FARE LINE"};
    const MultiPaymentStart start = MultiPaymentConfirmBack(api, api, api, selection.names, state, "0");
    const MultiPaymentNextResult result = MultiPaymentNext(api.Work(), selection.names, state,
                                                           Screen(*start.first, "234.5"));
    ASSERT_EQ(result.outcome, MultiPaymentNextResult::Outcome::Confirmation);
    // After the last passenger, the private fare is cancelled first and then the published one,
    // and each number becomes "UNKNOWN".
    EXPECT_EQ(terminal->sent, (std::vector<std::string>{"FX5", "FX6"}));
    EXPECT_EQ(api.strPrivateFareNum, "UNKNOWN");
    EXPECT_EQ(api.strPublishedFareNum, "UNKNOWN");
    EXPECT_EQ(result.publishedQuoteText, "Published Fare Quote Screen \r\n\r\n>*FF6\r\nFARE LINE\r\n");

    // Without a published quote read there is no text to show.
    api.isPublishedQuoteRead = false;
    // The row is reset so that one more Next again reaches the confirmation step.
    api.arrNames.at(4, 2) = "TO SET";
    EXPECT_FALSE(
        MultiPaymentNext(api.Work(), selection.names, state, Screen(*start.first, "234.5")).publishedQuoteText);
}

TEST_F(MultiPaymentSteppingTest, AnFxThatFailsKeepsThePaymentScreen)
{
    Passenger("1", kAD, " 1000", " 1234.5");
    api.strPrivateFareNum = "5";
    api.strPublishedFareNum = "6";
    // This failure is the first FX sent, so the run stops there.
    terminal->failOn.emplace("FX5", HostCallError(-2147467259, "Unspecified error"));
    const MultiPaymentStart start = MultiPaymentConfirmBack(api, api, api, selection.names, state, "0");
    const MultiPaymentNextResult result = MultiPaymentNext(api.Work(), selection.names, state,
                                                           Screen(*start.first, "234.5"));
    EXPECT_EQ(result.outcome, MultiPaymentNextResult::Outcome::Refused);
    EXPECT_EQ(api.strPrivateFareNum, "5");
    // FX6 was never sent, so both fare numbers stay as they were for a later cancel.
    EXPECT_EQ(api.strPublishedFareNum, "6"); // not attempted after the first failure
    // The message gives the error number in decimal and the same number in hex.
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Error (-2147467259) Unspecified error\r\nError Code in Hex - 80004005"});
}

} // namespace
} // namespace tolvik::test
