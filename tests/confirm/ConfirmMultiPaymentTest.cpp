// The multi-payment confirmation: its entries, the worked run on the
// simulated host, and a refusal part-way through.
#include "tests/confirm/MultiPathRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvik::test {
namespace {

// Compares whole lines for exact equality, so a host-state line or an entry counts only when it is
// identical, never when it merely contains the text.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Two ticked passengers are confirmed one after the other. Each passenger gets a quote, a
// modifier, a fare build, a filing, a received-from and an end. Then come its receivable, one
// notepad remark for the receivable's head plus one per form of payment, and a second
// received-from. Passenger 1 has one form of payment and sends twelve entries. Passenger 2 has two
// forms and sends thirteen, which makes twenty-five.
TEST(ConfirmMultiPayment, TheWorkedRunSendsItsTwentyFiveEntries)
{
    SimBookingHarness h(FmrScenarioText(), true);
    FmrWorkedChoices(h);
    // One No is queued for the closing question, which is what makes the outcome Continue rather
    // than Exit.
    h.messenger.answers = {MessageAnswer::No};
    const MultiPathRun run = RunMultiPath(h, FmrWorkedPayments());
    // If the run stops before Confirm, the messages shown are printed so the reason is visible.
    ASSERT_TRUE(run.reachedConfirm) << ::testing::PrintToString(h.MessageTexts());

    // The adult and child fare constructions are spliced into the two fare-build entries below.
    // Only the child's fare bases carry the CH suffix.
    const std::string adConstruction = "HKG CX LON 257.07YRT CX HKG 257.07YRT NUC514.14END ROE7.780000";
    const std::string chConstruction = "HKG CX LON 192.80YRTCH CX HKG 192.80YRTCH NUC385.60END ROE7.780000";
    const std::vector<std::string> expected{
        "FQP1/CCX-ABCD*1A2B:P/S1.2",
        "TMU3Z0/NFHKD3500/CD-/VC-",
        "*FB3",
        "FBUFARE/HKD4000+TTL/+FC/" + adConstruction + "+FB1/YCORP1+FB2/YCORP2",
        "FBFALL",
        "R.P+ER",
        "ER",
        "TMU3FMR",
        "*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;S$4200",
        "NP.PSGR 1: *MR TOTAL AMOUNT RECEIVABLE 4200 HKD",
        "NP.PSGR 1: /F;S$4200",
        "R.P+ER",
        "FQP2/CCX-ABCD*1A2B:P/S1.2",
        "TMU4Z0/NFHKD2800/CD-/VC-",
        "*FB4",
        "FBUFARE/HKD3000+TTL/+FC/" + chConstruction + "+FB1/YCORP1+FB2/YCORP2",
        "FBFALL",
        "R.P+ER",
        "ER",
        "TMU4FMR",
        "*MR TOTAL AMOUNT RECEIVABLE 3300 HKD /F;S$1000 /F;CK$2300",
        "NP.PSGR 2: *MR TOTAL AMOUNT RECEIVABLE 3300 HKD",
        "NP.PSGR 2: /F;S$1000",
        "NP.PSGR 2: /F;CK$2300",
        "R.P+ER",
    };
    // Entries are taken from the first one Confirm sent, so the quoting steps before it do not
    // disturb the comparison.
    EXPECT_EQ(h.EntriesFrom(run.confirmFirstEntry), expected);
    EXPECT_EQ(run.outcome, ConfirmOutcome::Continue);
    // Guards the index size() - 2 below: on fewer than two boxes the unsigned subtraction would
    // wrap.
    ASSERT_GE(h.messenger.shown.size(), 2u);
    EXPECT_EQ(h.messenger.shown[h.messenger.shown.size() - 2].text, "ALL DATA ACCEPTED");
    const MessageBoxRequest& question = h.messenger.shown.back();
    EXPECT_EQ(question.text, "Quit?\r\n\r\n Yes - Close program\r\n No  - Continue next fare quote");
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    // Exactly two boxes are shown: the acceptance and the question, with nothing else between
    // them.
    EXPECT_EQ(h.messenger.shown.size(), 2u) << ::testing::PrintToString(h.MessageTexts());

    // The first dump line lists the fares still stored. The quote-stage fares 1 and 2 have been
    // cancelled, and one end was sent per passenger, giving two.
    const std::vector<std::string> state = h.HostState();
    EXPECT_EQ(state.front(), "= host stored-fares 3,4");
    EXPECT_TRUE(Contains(state, "= host cancelled-fares 1,2"));
    EXPECT_TRUE(Contains(state, "= host ended 2"));
    EXPECT_TRUE(
        Contains(state, "= host receivable fare=4 \"*MR TOTAL AMOUNT RECEIVABLE 3300 HKD /F;S$1000 /F;CK$2300\""));
    EXPECT_TRUE(Contains(state, "= host notepad \"PSGR 2: /F;CK$2300\""));
    // The grid row is the passenger number plus one. Row 2 gives the FQP1 command in the
    // quote-command test, so row 3 holds passenger 2's command after the run.
    EXPECT_EQ(h.api.arrNames.at(8, 3), "FQP2/CCX-ABCD*1A2B:P/S1.2");
}

TEST(ConfirmMultiPayment, ARefusedModifierOfTheSecondPassengerCancelsItsFareOnly)
{
    // Only passenger 2's exact modifier entry is refused. Passenger 1 has already finished its
    // twelve entries, so it keeps its fare and receivable.
    SimBookingHarness h(FmrScenarioText() + "\n[fault]\nentry = TMU4Z0/NFHKD2800/CD-/VC-\nreply = INVALID FORMAT\n",
                        true);
    FmrWorkedChoices(h);
    const MultiPathRun run = RunMultiPath(h, FmrWorkedPayments());
    ASSERT_TRUE(run.reachedConfirm);
    EXPECT_EQ(run.outcome, ConfirmOutcome::Failed);
    const std::vector<std::string> entries = h.EntriesFrom(run.confirmFirstEntry);
    // There are fifteen entries: twelve for passenger 1, then FQP2 and its refused modifier at
    // index 13, then one cancel at index 14. Only fare 4 is cancelled, and fare 3 stays untouched.
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries[13], "TMU4Z0/NFHKD2800/CD-/VC-");
    EXPECT_EQ(entries[14], "FX4");
    // The second box is the one that names the completed passenger and its fare.
    ASSERT_EQ(h.messenger.shown.size(), 2u);
    EXPECT_EQ(h.messenger.shown[0].caption, "Failed to confirm private fare to air line");
    EXPECT_EQ(h.messenger.shown[0].icon, MessageIcon::Error);
    // The agent is told which passenger stays complete, and with which fare.
    EXPECT_NE(h.messenger.shown[1].text.find("\r\npassenger 1 TAI MAN MR, CHAN: stored fare 3\r\n"), std::string::npos)
        << h.messenger.shown[1].text;

    // Passenger 1 stays complete: ended, with its stored fare and the receivable on it.
    const std::vector<std::string> state = h.HostState();
    // After the refusal only passenger 1's fare 3 remains. The booking was ended once, and the
    // receivable sits on fare 3.
    EXPECT_EQ(state.front(), "= host stored-fares 3");
    EXPECT_TRUE(Contains(state, "= host ended 1"));
    EXPECT_TRUE(Contains(state, "= host receivable fare=3 \"*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;S$4200\""));
}

// The first passenger's end of booking sent, its answer lost: its fare may be
// filed in an ended booking, so it is not cancelled, and the agent is told.
TEST(ConfirmMultiPayment, AnEndOfBookingWhoseAnswerIsLostKeepsThePassengersFare)
{
    // The fault fires once, on the first ER, which is passenger 1's end. Because reached is set,
    // the host applies the end while the call still reports an error, so the confirmation stops
    // there.
    SimBookingHarness h(FmrScenarioText()
                            + "\n[fault]\nentry = ER\nerror-number = 0x8004200C\nerror-text = Closed\nreached = yes\n"
                              "times = 1\n",
                        true);
    FmrWorkedChoices(h);
    const MultiPathRun run = RunMultiPath(h, FmrWorkedPayments());
    ASSERT_TRUE(run.reachedConfirm);
    EXPECT_EQ(run.outcome, ConfirmOutcome::Failed);
    const std::vector<std::string> entries = h.EntriesFrom(run.confirmFirstEntry);
    EXPECT_EQ(entries.back(), "ER");
    // An end count of 1 shows that the simulated host ended the booking even though the call
    // failed.
    EXPECT_EQ(h.host->GetBooking().endCount, 1);
    ASSERT_EQ(h.messenger.shown.size(), 1u);
    EXPECT_NE(h.messenger.shown[0].text.find("Stored fare 3 was not cancelled"), std::string::npos)
        << h.messenger.shown[0].text;
    // Passenger 2 was never quoted, so only fare 3 is stored and it is kept rather than cancelled.
    EXPECT_EQ(h.StoredFareNumbers(), std::vector<int>{3});
}

// Receivables and remarks cannot be taken back: a Confirm pressed again after
// a failure completes the passengers still open and leaves each passenger
// with one fare, one receivable on it and one set of remarks.
TEST(ConfirmMultiPayment, ConfirmAgainAfterAFailureAddsNoSecondReceivable)
{
    // The refusal fires only once, so the repeated Confirm below can go through for passenger 2.
    SimBookingHarness h(FmrScenarioText()
                            + "\n[fault]\nentry = TMU4Z0/NFHKD2800/CD-/VC-\ntimes = 1\nreply = INVALID FORMAT\n",
                        true);
    FmrWorkedChoices(h);
    // The answer is consumed by the question at the end of the successful repeat. The first
    // Confirm fails before it asks anything.
    h.messenger.answers = {MessageAnswer::No};
    const MultiPathRun run = RunMultiPath(h, FmrWorkedPayments());
    ASSERT_TRUE(run.reachedConfirm);
    ASSERT_EQ(run.outcome, ConfirmOutcome::Failed);
    const AgentChoices& choices = h.selection;

    // Passenger 1's forms of payment changed after its receivable went in: refused, nothing sent.
    const std::string receivable1 = h.api.arrNames.at(4, 2);
    // Switching cash to cheque after the receivable was filed must be refused. The unchanged entry
    // count below proves that nothing reached the host.
    h.api.arrNames.at(4, 2) = "*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;CK$4200";
    h.messenger.shown.clear();
    size_t before = h.EntryCount();
    EXPECT_EQ(ConfirmMultiPaymentClick(h.api.Work(), choices), ConfirmOutcome::Failed);
    EXPECT_EQ(h.EntryCount(), before);
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{"The forms of payment of passenger 1 TAI MAN MR, CHAN "
                                                         "cannot be changed: an earlier Confirm already added its "
                                                         "receivable to the booking.\r\nNothing was sent."});

    // With the original receivable back, the repeated Confirm skips passenger 1 and starts
    // directly with passenger 2's quote.
    h.api.arrNames.at(4, 2) = receivable1;
    h.messenger.shown.clear();
    before = h.EntryCount();
    EXPECT_EQ(ConfirmMultiPaymentClick(h.api.Work(), choices), ConfirmOutcome::Continue);
    EXPECT_EQ(h.MessageTexts().at(0), "ALL DATA ACCEPTED");
    EXPECT_TRUE(h.EntriesFrom(before).at(0).starts_with("FQP2/")) << "passenger 1 is complete already";

    const sim::Booking& booking = h.host->GetBooking();
    std::vector<int> receivableFares;
    // A receivable without a fare number becomes 0, which matches no stored fare, so the
    // comparison fails on it.
    for (const sim::Receivable& r : booking.receivables)
        receivableFares.push_back(r.fareNumber.value_or(0));
    // Each receivable must sit on a stored fare, in the same order, one per fare.
    EXPECT_EQ(receivableFares, h.StoredFareNumbers()) << ::testing::PrintToString(h.HostState());
    ASSERT_EQ(booking.receivables.size(), 2u);
    // The first receivable keeps the text sent by the first Confirm, which shows it was not sent
    // again.
    EXPECT_EQ(booking.receivables[0].entry, receivable1);
    // Counts the notepad remarks that start with a passenger prefix. Remarks sent twice would
    // raise the count.
    const auto remarksOf = [&](const std::string& prefix) {
        return std::count_if(booking.notepad.begin(), booking.notepad.end(),
                             [&](const std::string& remark) { return remark.starts_with(prefix); });
    };
    // Passenger 1 has a head and one form of payment, giving 2. Passenger 2 has a head and two
    // forms, giving 3.
    EXPECT_EQ(remarksOf("PSGR 1: "), 2);
    EXPECT_EQ(remarksOf("PSGR 2: "), 3);

    // A Confirm that went through forgets the passengers it completed.
    EXPECT_TRUE(h.api.arrCompletedReceivables.empty());
}

// A call that fails after a passenger's receivable went in leaves the rest of
// its remarks and its received-from entry for the next Confirm, which sends
// them before it goes on, even with the passenger no longer ticked.
TEST(ConfirmMultiPayment, ConfirmAgainSendsTheRemarksAFailedCallLeftOut)
{
    // One remark call fails once, with an error number but no reach flag. The receivable before it
    // is already filed, so the following remark and the received-from are left unsent.
    SimBookingHarness h(FmrScenarioText()
                            + "\n[fault]\nentry = NP.PSGR 1: /F;S$4200\ntimes = 1\nerror-number = -2147219874\n",
                        true);
    FmrWorkedChoices(h);
    const MultiPathRun run = RunMultiPath(h, FmrWorkedPayments());
    ASSERT_TRUE(run.reachedConfirm);
    ASSERT_EQ(run.outcome, ConfirmOutcome::Failed);
    // The last entry is the failed remark, so the confirmation stopped at that call.
    EXPECT_EQ(h.EntriesFrom(run.confirmFirstEntry).back(), "NP.PSGR 1: /F;S$4200"); // the call that failed

    // The choices are copied, so unticking passenger 1 does not change the harness's own
    // selection.
    AgentChoices choices = h.selection;
    choices.names.rows.at(0).ticked = false; // passenger 1 no longer ticked
    h.messenger.shown.clear();
    h.messenger.answers = {MessageAnswer::No};
    const size_t before = h.EntryCount();
    EXPECT_EQ(ConfirmMultiPaymentClick(h.api.Work(), choices), ConfirmOutcome::Continue)
        << ::testing::PrintToString(h.MessageTexts());
    const std::vector<std::string> entries = h.EntriesFrom(before);
    // Checked before indexing, so a short run fails here instead of reading out of range.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], "NP.PSGR 1: /F;S$4200");
    // The left-out remark and the received-from are sent before anything else, even though
    // passenger 1 is no longer ticked.
    EXPECT_EQ(entries[1], "R.P+ER");
    EXPECT_TRUE(entries[2].starts_with("FQP2/")) << entries[2];

    const sim::Booking& booking = h.host->GetBooking();
    // The failed call left nothing in the simulated notepad, so the resend yields exactly one copy
    // of the remark.
    EXPECT_EQ(std::count(booking.notepad.begin(), booking.notepad.end(), "PSGR 1: /F;S$4200"), 1);
    EXPECT_TRUE(h.api.arrUnsentAfterReceivable.empty());
}

// Every quote for passenger 2 is refused. The thirteen entries are passenger 1's twelve plus that
// quote, with no cancel after it: passenger 2 has no fare yet, and passenger 1 is complete.
TEST(ConfirmMultiPayment, AFailedQuoteOfALaterPassengerCancelsNothing)
{
    SimBookingHarness h(FmrScenarioText()
                            + "\n[fault]\nentry-prefix = FQP2/\nreply = NO VALID FARE FOR INPUT CRITERIA\n",
                        true);
    FmrWorkedChoices(h);
    const MultiPathRun run = RunMultiPath(h, FmrWorkedPayments());
    ASSERT_TRUE(run.reachedConfirm);
    EXPECT_EQ(run.outcome, ConfirmOutcome::Failed);
    const std::vector<std::string> entries = h.EntriesFrom(run.confirmFirstEntry);
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries.back(), "FQP2/CCX-ABCD*1A2B:P/S1.2");
    EXPECT_EQ(h.messenger.shown.at(0).caption, "Failed private fare quote");
    EXPECT_EQ(h.StoredFareNumbers(), std::vector<int>{3}) << "passenger 1 is complete";
}

// Without an account the passengers are priced under the pseudo city, in the
// form of every other private quote.
TEST(ConfirmMultiPayment, WithoutAnAccountEachPassengerIsQuotedUnderThePseudoCity)
{
    // Each erase is followed by a fresh search from the start, so every account line is removed,
    // not only the first.
    std::string scenario = FmrScenarioText();
    const std::string account = "account = ABCD\n";
    for (size_t at; (at = scenario.find(account)) != std::string::npos;)
        scenario.erase(at, account.size());
    SimBookingHarness h(scenario, true);
    FmrWorkedChoices(h);
    // With the account empty, each quote puts PRI in the account slot in front of the pseudo city,
    // as the quote-command test shows for a blank account with a pseudo city.
    h.selection.quote.account = "";
    h.messenger.answers = {MessageAnswer::No};
    const MultiPathRun run = RunMultiPath(h, FmrWorkedPayments());
    ASSERT_TRUE(run.reachedConfirm) << ::testing::PrintToString(h.MessageTexts());
    EXPECT_EQ(run.outcome, ConfirmOutcome::Continue) << ::testing::PrintToString(h.MessageTexts());
    const std::vector<std::string> entries = h.EntriesFrom(run.confirmFirstEntry);
    EXPECT_TRUE(Contains(entries, "FQP1/CCX-PRI*1A2B:P/S1.2"));
    EXPECT_TRUE(Contains(entries, "FQP2/CCX-PRI*1A2B:P/S1.2"));
}

// With no passenger ticked, Confirm sends no entry at all, yet it still reports acceptance and
// asks the closing question. The queued Yes turns that into Exit.
TEST(ConfirmMultiPayment, NoTickedPassengerSendsNothingAndStillAsks)
{
    SimBookingHarness h(FmrScenarioText(), true);
    FmrWorkedChoices(h);
    for (auto& row : h.selection.names.rows)
        row.ticked = false;
    h.messenger.answers = {MessageAnswer::Yes};
    const size_t before = h.EntryCount();
    EXPECT_EQ(ConfirmMultiPayment(h.api.Work(), h.selection), ConfirmOutcome::Exit);
    EXPECT_EQ(h.EntryCount(), before);
    EXPECT_EQ(h.MessageTexts().at(0), "ALL DATA ACCEPTED");
}

// Each case spoils one figure, and the failure must come before any entry is sent, with exactly
// one message. Columns come from the case names: 4 receivable, 6 private fare, 7 published fare,
// 10 private total, 19 base fare, 23 net price.
TEST(ConfirmMultiPayment, APassengerWithoutFiguresIsRefusedBeforeAnythingIsSent)
{
    SimBookingHarness h(FmrScenarioText(), true);
    FmrWorkedChoices(h);
    struct Case {
        const char* name;
        // Values 0 and -1 do not select grid columns. They choose one of the two currency strings,
        // which is why the currency messages name passenger 1, the first one checked.
        int column; // 0: the published currency, -1: the private one
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"payment not entered", 4, "TO SET",
         "The forms of payment of passenger 2 SIU MING MSTR, CHAN have not been entered."},
        {"published fare not read", 7, "UNKNOWN",
         "The published fare quote has no fare for passenger 2 SIU MING MSTR, CHAN.\r\nPlease quote again."},
        {"base fare not read", 19, "UNKNOWN",
         "The published fare quote has no fare for passenger 2 SIU MING MSTR, CHAN.\r\nPlease quote again."},
        {"net price not a number", 23, "12a", "The net price of passenger 2 SIU MING MSTR, CHAN is not a number."},
        {"published currency not read", 0, "",
         "The published fare quote has no fare for passenger 1 TAI MAN MR, CHAN.\r\nPlease quote again."},
        {"private fare not read", 6, "UNKNOWN",
         "The private fare quote has no fare for passenger 2 SIU MING MSTR, CHAN.\r\nPlease quote again."},
        {"private total not read", 10, "UNKNOWN",
         "The private fare quote has no fare for passenger 2 SIU MING MSTR, CHAN.\r\nPlease quote again."},
        {"private currency not read", -1, "",
         "The private fare quote has no fare for passenger 1 TAI MAN MR, CHAN.\r\nPlease quote again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows 2 and 3 are the two passengers. Both are reset to valid figures on every pass so
        // that one case's spoiled cell cannot leak into the next.
        for (int row : {2, 3}) {
            // A well-formed receivable for both rows, so the payment check passes unless a case
            // spoils it.
            h.api.arrNames.at(4, row) = "*MR TOTAL AMOUNT RECEIVABLE 10 HKD /F;S$10";
            h.api.arrNames.at(6, row) = " 3400";
            h.api.arrNames.at(10, row) = " 3768";
            h.api.arrNames.at(7, row) = " 4000";
            h.api.arrNames.at(18, row) = "USD";
            h.api.arrNames.at(19, row) = " 500";
            h.api.arrNames.at(23, row) = "3500";
        }
        h.api.strPublishedCurrency = "HKD";
        h.api.strPrivateCurrency = "HKD";
        if (c.column == 0)
            h.api.strPublishedCurrency = c.value;
        else if (c.column == -1)
            h.api.strPrivateCurrency = c.value;
        else
            h.api.arrNames.at(c.column, 3) = c.value;
        h.messenger.shown.clear();
        const size_t before = h.EntryCount();
        EXPECT_EQ(ConfirmMultiPayment(h.api.Work(), h.selection), ConfirmOutcome::Failed);
        EXPECT_EQ(h.EntryCount(), before);
        EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{c.message});
    }
}

// Each case builds passenger 1's modifier for fare 3 (row 2, fare 3) from the quote tab texts and
// the grid's columns. The order is Z with the commission, endorsement, quote-tab CD and VC, ASF,
// IF, the net fare, and then the grid's CD and VC. Z appears even when the commission is empty.
TEST(ConfirmMultiPayment, TheModifierEntryOfAPassenger)
{
    SimBookingHarness h(FmrScenarioText(), true);
    h.api.strPrivateCurrency = "HKD";
    struct Case {
        const char* name;
        std::array<std::string, 8> quoteText; // txtQuoteTicketMod(0..7)
        int16_t forceClear;
        int places;
        char separator;
        std::array<const char*, 5> columns; // 15 ASF, 16 IF, 21 CD, 22 VC, 23 net price
        const char* entry;
    };
    const Case cases[] = {
        {"bare commission", {}, 0, 0, '.', {"", "", "", "", "3500"}, "TMU3Z/NFHKD3500/CD-/VC-"},
        {"endorsement line 2 alone",
         {"5", "", "", "", "", "", " ", "NONEND"},
         0,
         0,
         '.',
         {"", "", "", "", "3500"},
         "TMU3Z5/EB*EBNONEND/NFHKD3500/CD-/VC-"},
        {"clear without text", {}, 1, 0, '.', {"", "", "", "", "3500"}, "TMU3Z/EB/NFHKD3500/CD-/VC-"},
        {"text wins over clearing",
         {"", "", "", "", "", "", "NONEND", ""},
         1,
         0,
         '.',
         {"", "", "", "", "3500"},
         "TMU3Z/EBNONEND/NFHKD3500/CD-/VC-"},
        {"quote tab CD and VC, ASF and IF",
         {"", "", "", "", " Q1 ", "Q2", "", ""},
         0,
         0,
         '.',
         {" 100 ", "7", "C1", "V1", "3500"},
         "TMU3Z/CD-Q1/VC-Q2/ASF100/IF7/NFHKD3500/CD-C1/VC-V1"},
        {"net price typed with a comma", {}, 0, 2, ',', {"", "", "", "", "3500,5"}, "TMU3Z/NFHKD3500.50/CD-/VC-"},
        {"net price rounded half away", {}, 0, 0, '.', {"", "", "", "", "3500.5"}, "TMU3Z/NFHKD3501/CD-/VC-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteTabView quote;
        TicketModifiersView& m = quote.ticketModifiers;
        // Each binding pairs a text field with its index into quoteText and writes through the
        // pointer.
        for (auto [text, typed] : {std::pair{&m.commission.text, 0},
                                   {&m.platingCarrier.text, 1},
                                   {&m.invoiceFareModifier.text, 2},
                                   {&m.nr.text, 3},
                                   {&m.cd.text, 4},
                                   {&m.vc.text, 5},
                                   {&m.endorsement.line1, 6},
                                   {&m.endorsement.line2, 7}})
            *text = c.quoteText[static_cast<size_t>(typed)];
        quote.forceClearEndorsement = c.forceClear;
        h.api.intPrivateDecPos = c.places;
        h.api.decimalSeparator = c.separator;
        // Grid columns for ASF, IF, CD, VC and net price, all written on row 2, passenger 1.
        const int columns[] = {15, 16, 21, 22, 23};
        for (int i = 0; i < 5; ++i)
            h.api.arrNames.at(columns[i], 2) = c.columns[static_cast<size_t>(i)];
        EXPECT_EQ(MultiTicketModifierEntry(h.api, h.api, h.api, quote, 2, 3), c.entry);
    }
}

// The quote command takes the plating carrier trimmed. The contract choice selects :C or :P. A
// blank account with no pseudo city drops the account part, while a pseudo city adds *pseudo after
// the account, or after PRI when the account is blank.
TEST(ConfirmMultiPayment, TheQuoteCommandAndTheRemarksOfAPassenger)
{
    SimBookingHarness h(FmrScenarioText(), true);
    QuoteTabView quote;
    quote.ticketModifiers.platingCarrier.text = " CX ";
    quote.account = " AB CD ";
    quote.pseudo = "";
    quote.contract01 = true;
    EXPECT_EQ(MultiPrivateQuoteCommand(h.api, quote, 2, "1.2"), "FQP1/CCX- AB CD :C/S1.2");
    quote.account = "  ";
    quote.contract01 = false;
    quote.contract03 = true;
    EXPECT_EQ(MultiPrivateQuoteCommand(h.api, quote, 2, ""), "FQP1/CCX:P/S");
    quote.pseudo = " 1A2B ";
    EXPECT_EQ(MultiPrivateQuoteCommand(h.api, quote, 2, "1"), "FQP1/CCX-PRI*1A2B:P/S1");
    quote.account = "ABCD";
    EXPECT_EQ(MultiPrivateQuoteCommand(h.api, quote, 2, "1"), "FQP1/CCX-ABCD*1A2B:P/S1");

    FlightsTabView flights;
    flights.rows = {{false, "Y"}, {true, ""}};
    // Only the ticked second row appears, numbered 2 by its position. The unticked first row is
    // left out even though it has text.
    EXPECT_EQ(MultiSegmentList(h.api, flights), "2");

    struct Case {
        const char* name;
        std::string receivable;
        std::vector<std::string> remarks;
    };
    // "PSGR 1: /F;INVAGT" + info + "$10": 20 characters beside the info.
    const std::string info61(61, 'X'), info60(60, 'X');
    // "PSGR 1: /F;CC" + text + the card: its first 8 digits end the first remark.
    const std::string text59(59, 'A');
    // Each remark holds at most 80 characters, counting the passenger prefix. Overflow goes into a
    // following remark without a prefix. In the 81-character case the trailing 0 spills into a
    // remark of its own.
    const std::vector<Case> cases{
        {"not a receivable", "TO SET", {}},
        {"head only", "*MR TOTAL AMOUNT RECEIVABLE 10 HKD", {"NP.PSGR 1: *MR TOTAL AMOUNT RECEIVABLE 10 HKD"}},
        {"81 characters give two remarks",
         "*MR TOTAL AMOUNT RECEIVABLE 10 HKD /F;INVAGT" + info61 + "$10",
         {"NP.PSGR 1: *MR TOTAL AMOUNT RECEIVABLE 10 HKD", "NP.PSGR 1: /F;INVAGT" + info61 + "$1", "NP.0"}},
        {"80 characters give one",
         "*MR TOTAL AMOUNT RECEIVABLE 10 HKD /F;INVAGT" + info60 + "$10",
         {"NP.PSGR 1: *MR TOTAL AMOUNT RECEIVABLE 10 HKD", "NP.PSGR 1: /F;INVAGT" + info60 + "$10"}},
        {"a card number keeps only its last four digits",
         "*MR TOTAL AMOUNT RECEIVABLE 3300 HKD /F;S$1000 /F;FVI4111 1111 1111 1111*D1228$2300",
         {"NP.PSGR 1: *MR TOTAL AMOUNT RECEIVABLE 3300 HKD", "NP.PSGR 1: /F;S$1000",
          "NP.PSGR 1: /F;FVIXXXX XXXX XXXX 1111*D1228$2300"}},
        {"a card number cut in two is masked in both pieces",
         "*MR TOTAL AMOUNT RECEIVABLE 10 HKD /F;CC" + text59 + "4111111111111111/D1228$10",
         {"NP.PSGR 1: *MR TOTAL AMOUNT RECEIVABLE 10 HKD", "NP.PSGR 1: /F;CC" + text59 + "XXXXXXXX",
          "NP.XXXX1111/D1228$10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cell (4, 2) holds passenger 1's receivable, which is why every remark carries PSGR 1.
        h.api.arrNames.at(4, 2) = c.receivable;
        EXPECT_EQ(NotepadRemarks(h.api, h.api, 2), c.remarks);
    }
}

} // namespace
} // namespace tolvik::test
