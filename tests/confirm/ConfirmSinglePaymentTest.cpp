// The single-payment confirmation against the simulated host: the worked
// run and its variants, entry building, and what every failure leaves.
#include "tests/confirm/SinglePathRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace tolvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The cash form of payment with empty card and miscellaneous texts, used by every run that does
// not test the payment itself.
const SinglePaymentView kCash{SingleListPosition(FormOfPayment::Cash), "", ""};

// The entries from the first cancel of the confirmation (FX of the published fare) on.
std::vector<std::string> ConfirmationEntries(const SimBookingHarness& h)
{
    // The search runs backwards for the last FX2, so entries from quoting before the confirmation
    // are skipped. When no FX2 was sent, the result is empty and every expected sequence fails
    // visibly.
    const auto& all = h.host->ReceivedEntries();
    // Counts i down from size - 1 to 0 without letting the unsigned index wrap.
    for (size_t i = all.size(); i-- > 0;)
        if (all[i] == "FX2")
            return {all.begin() + static_cast<std::ptrdiff_t>(i), all.end()};
    return {};
}

// The confirmation first cancels published fare 2. It then quotes, stores and modifies each
// passenger type as fares 3 and 4, builds and files each fare, and ends the booking once. Only the
// adult modifier carries ASF100.
TEST(ConfirmSinglePayment, WorkedRunStoresModifiesBuildsFilesAndEnds)
{
    SimBookingHarness h;
    WorkedExampleChoices(h);
    h.messenger.answers = {MessageAnswer::No};
    const SinglePathRun run = RunSinglePath(h, kWorkedExamplePrices, kCash);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(*run.outcome, ConfirmOutcome::Continue);

    const std::string adFc = "HKG CX LON 257.07YRT CX HKG 257.07YRT NUC514.14END ROE7.780000";
    const std::string chFc = "HKG CX LON 192.80YRTCH CX HKG 192.80YRTCH NUC385.60END ROE7.780000";
    EXPECT_THAT(ConfirmationEntries(h),
                ElementsAre("FX2", "FQP1.2/CCX-PRI*1A2B:P/S1.2", "TMU3TC@", "TMU3AI-AGT1",
                            "TMU3FS/Z5/NFHKD3500/EBNONEND/ET/ASF100", "FQP3*CH/CCX-PRI*1A2B:P/S1.2", "TMU4TC@",
                            "TMU4AI-AGT1", "TMU4FS/Z5/NFHKD2800/EBNONEND/ET", "*FB3",
                            "FBUFARE/HKD4000+TTL/+FC/" + adFc + "+FB1/YRT+FB2/YRT", "FBFALL", "*FB4",
                            "FBUFARE/HKD3000+TTL/+FC/" + chFc + "+FB1/YRTCH+FB2/YRTCH", "FBFALL", "R.P+ER", "ER"));
    EXPECT_THAT(h.MessageTexts(), ElementsAre("ALL DATA ACCEPTED", "Exit Program?"));
    EXPECT_EQ(h.messenger.shown.back().buttons, MessageButtons::YesNo);
    EXPECT_THAT(h.StoredFareNumbers(), ElementsAre(3, 4));
    for (const auto& fare : h.host->StoredFares())
        EXPECT_EQ(fare.filedBy, "FBFALL") << fare.number;
    EXPECT_EQ(h.host->GetBooking().endCount, 1);
    // Both fare numbers return to UNKNOWN after a confirmation that went through.
    EXPECT_EQ(h.api.strPrivateFareNum, "UNKNOWN");
    EXPECT_EQ(h.api.strPublishedFareNum, "UNKNOWN");
    // Zero means the queued No was used by the closing question, with no answer left unused.
    EXPECT_EQ(h.messenger.unanswered, 0);
}

TEST(ConfirmSinglePayment, YesAnswerAsksToCloseTheWindow)
{
    SimBookingHarness h;
    WorkedExampleChoices(h);
    h.messenger.answers = {MessageAnswer::Yes};
    const SinglePathRun run = RunSinglePath(h, kWorkedExamplePrices, kCash);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(*run.outcome, ConfirmOutcome::Exit);
}

// The Part's other forms of the same run.
TEST(ConfirmSinglePayment, ClearAirlineEndorsementDropsEbAndClearsAfterEachFareBuild)
{
    // Clearing the endorsement removes /EB from both modifiers and inserts an FBUFAREEB/NONEND
    // before each FBFALL. That gives 17 + 2 = 19 entries, with the adult's clearing at index 11
    // and the child's at 15.
    SimBookingHarness h;
    WorkedExampleChoices(h);
    h.selection.quote.forceClearEndorsement = 1;
    h.messenger.answers = {MessageAnswer::No};
    RunSinglePath(h, kWorkedExamplePrices, kCash);
    const auto entries = ConfirmationEntries(h);
    EXPECT_THAT(entries, ::testing::Contains("TMU3FS/Z5/NFHKD3500/ET/ASF100"));
    EXPECT_THAT(entries, ::testing::Contains("TMU4FS/Z5/NFHKD2800/ET"));
    ASSERT_EQ(entries.size(), 19u);
    EXPECT_THAT(entries[10], HasSubstr("FBUFARE/HKD4000"));
    EXPECT_EQ(entries[11], "FBUFAREEB/NONEND");
    EXPECT_EQ(entries[12], "FBFALL");
    EXPECT_EQ(entries[15], "FBUFAREEB/NONEND");
    EXPECT_THAT(h.MessageTexts(), ElementsAre("ALL DATA ACCEPTED", "Exit Program?"));
}

// The scenario supplies only infant fares. Passenger 3 is made an infant, and prices are keyed by
// type.
TEST(ConfirmSinglePayment, InfantIsFiledWithFbf)
{
    SimBookingHarness h(R"(
[fare]
kind = published
type = IN
carrier = CX
currency = HKD
decimals = 0
fare = 400
construction = HKG CX LON 25.70YRTIN CX HKG 25.70YRTIN NUC51.40END ROE7.780000
fic = YRTIN

[fare]
kind = private
type = IN
carrier = CX
pseudo = 1A2B
currency = HKD
decimals = 0
fare = 350
construction = HKG CX LON 22.49YPRVIN CX HKG 22.49YPRVIN NUC44.98END ROE7.780000
fic = YPRVIN
)");
    WorkedExampleChoices(h);
    h.SetType(3, kIN);
    h.messenger.answers = {MessageAnswer::No};
    RunSinglePath(h, {{"AD", {"3500", "100", ""}}, {"IN", {"300", "", ""}}}, kCash);
    const auto entries = ConfirmationEntries(h);
    ASSERT_GE(entries.size(), 3u);
    // The infant fare is filed with FBF rather than FBFALL. FBF is third from the end, before
    // R.P+ER and ER.
    EXPECT_EQ(entries[entries.size() - 3], "FBF");
    EXPECT_EQ(h.host->StoredFares().back().filedBy, "FBF");
    EXPECT_THAT(h.MessageTexts(), ElementsAre("ALL DATA ACCEPTED", "Exit Program?"));
}

// With a base currency and a non-zero base fare, the base fare comes first with its own places
// (500 with 2 places gives 500.00), followed by EQ/ and the published fare. An empty or UNKNOWN
// base currency, or a zero base fare, leaves the published fare alone.
TEST(ConfirmSinglePayment, PublishedEquivalentGoesBeforeTheFareWithItsOwnPlaces)
{
    FareBuildFigures figures;
    figures.publishedCurrency = "HKD";
    figures.publishedFare = 3900;
    figures.baseCurrency = "USD";
    figures.baseFare = 500;
    figures.baseDecPos = 2;
    figures.fareConstruction = "FC";
    figures.fareBasisList = "+FB1/Y";
    EXPECT_EQ(FareBuildUpdateEntry(figures, "+"), "FBUFARE/USD500.00+EQ/HKD3900+TTL/+FC/FC+FB1/Y");
    for (const char* noEquivalent : {"", "UNKNOWN"}) {
        figures.baseCurrency = noEquivalent;
        EXPECT_EQ(FareBuildUpdateEntry(figures, "+"), "FBUFARE/HKD3900+TTL/+FC/FC+FB1/Y") << noEquivalent;
    }
    figures.baseCurrency = "USD";
    figures.baseFare = 0;
    EXPECT_EQ(FareBuildUpdateEntry(figures, "+"), "FBUFARE/HKD3900+TTL/+FC/FC+FB1/Y");
    // A profile whose end item is "|".
    figures.baseFare = 500;
    figures.fareBasisList = "|FB1/Y";
    // The separator passed in is used between every item. The fare basis list already carries its
    // own leading separator.
    EXPECT_EQ(FareBuildUpdateEntry(figures, "|"), "FBUFARE/USD500.00|EQ/HKD3900|TTL/|FC/FC|FB1/Y");
}

// On the single-payment path a refused modifier for the second type cancels both stored fares in
// order, FX3 then FX4. One error box is shown and no fare remains.
TEST(ConfirmSinglePayment, RefusedModifiersOfTheSecondTypeCancelBothFares)
{
    SimBookingHarness h(R"(
[fault]
entry-prefix = TMU4FS
reply = INVALID FORMAT
)");
    WorkedExampleChoices(h);
    const SinglePathRun run = RunSinglePath(h, kWorkedExamplePrices, kCash);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(*run.outcome, ConfirmOutcome::Failed);
    const auto entries = ConfirmationEntries(h);
    ASSERT_GE(entries.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(entries.end() - 2, entries.end()), ElementsAre("FX3", "FX4"));
    ASSERT_EQ(h.messenger.shown.size(), 1u);
    EXPECT_EQ(h.messenger.shown[0].caption, "Failed to confirm private fare to air line");
    EXPECT_EQ(h.messenger.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(h.StoredFareNumbers().empty());
}

// A cancel that cannot reach the host: the agent is told which fare stays.
TEST(ConfirmSinglePayment, AFareWhoseCancelFailsIsNamed)
{
    // The second fault makes the cancel of fare 3 fail. The second box must repeat the host's text
    // and name fare 3, while fare 4 is still cancelled.
    SimBookingHarness h(R"(
[fault]
entry-prefix = TMU4FS
reply = INVALID FORMAT

[fault]
entry = FX3
error-number = -100
error-text = Host link lost
)");
    WorkedExampleChoices(h);
    const SinglePathRun run = RunSinglePath(h, kWorkedExamplePrices, kCash);
    ASSERT_EQ(run.outcome, ConfirmOutcome::Failed);
    ASSERT_EQ(h.messenger.shown.size(), 2u);
    EXPECT_NE(h.messenger.shown[1].text.find("Host link lost"), std::string::npos) << h.messenger.shown[1].text;
    EXPECT_NE(h.messenger.shown[1].text.find("Stored fare 3 was not cancelled and may remain in the booking"),
              std::string::npos)
        << h.messenger.shown[1].text;
    EXPECT_EQ(h.StoredFareNumbers(), std::vector<int>{3});
}

TEST(ConfirmSinglePayment, TheShutDownNamesTheFaresItCouldNotCancel)
{
    // Every cancel fails. The shutdown tries each fare it holds and names all of them in one
    // sentence.
    SimBookingHarness h(R"(
[fault]
entry-prefix = FX
error-number = -100
error-text = Host link lost
)");
    WorkedExampleChoices(h);
    // Quoting must be finished before the shutdown, otherwise there is no fare to cancel.
    ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
    h.api.strPublishedFareNum = "2"; // as if the published quote had been stored too
    // Cleared, so only the boxes the shutdown shows are checked.
    h.messenger.shown.clear();
    Unload(h);
    ASSERT_FALSE(h.messenger.shown.empty());
    EXPECT_EQ(h.messenger.shown.back().text, "Stored fares 1 and 2 were not cancelled and may remain in the booking: "
                                             "please check the booking's stored fares.");
}

// The end of the booking sent, its answer lost: the host may have ended the
// booking with the fares filed, so they are not cancelled, and the agent is told.
TEST(ConfirmSinglePayment, AnEndOfBookingWhoseAnswerIsLostCancelsNothing)
{
    // The end reaches the host but its answer is an error. Both fares may therefore be filed in an
    // ended booking, so neither is cancelled and both are named.
    SimBookingHarness h(R"(
[fault]
entry = ER
error-number = 0x8004200C
error-text = The connection closed before answering
reached = yes
)");
    WorkedExampleChoices(h);
    const SinglePathRun run = RunSinglePath(h, kWorkedExamplePrices, kCash);
    ASSERT_EQ(run.outcome, ConfirmOutcome::Failed);
    EXPECT_EQ(ConfirmationEntries(h).back(), "ER");
    EXPECT_EQ(h.host->GetBooking().endCount, 1);
    EXPECT_EQ(h.StoredFareNumbers(), (std::vector<int>{3, 4}));
    ASSERT_EQ(h.messenger.shown.size(), 1u);
    EXPECT_NE(h.messenger.shown[0].text.find("Stored fares 3 and 4 were not cancelled"), std::string::npos)
        << h.messenger.shown[0].text;
}

// A Confirm pressed again after a refusal, whose new published quote the host
// refuses: nothing of the first Confirm's published figures is used, and no
// entry of the confirmation is sent.
TEST(ConfirmSinglePayment, AgainWithAnUnreadPublishedQuoteIsRefusedBeforeAnyEntry)
{
    // The first fault refuses the adult modifier once, so the first Confirm fails. The second
    // fault matches published quotes, passes the first and refuses the next, which is the one the
    // repeated Confirm sends.
    SimBookingHarness h(R"(
[fault]
entry-prefix = TMU3FS
times = 1
reply = INVALID FORMAT

[fault]
entry-match = FQP%:N/%
skip = 1
times = 1
reply = NO VALID FARE FOR INPUT CRITERIA
)");
    WorkedExampleChoices(h);
    const SinglePathRun run = RunSinglePath(h, kWorkedExamplePrices, kCash);
    ASSERT_EQ(run.outcome, ConfirmOutcome::Failed);

    h.messenger.shown.clear();
    const size_t before = h.EntryCount();
    EXPECT_EQ(ConfirmSinglePaymentClick(h.api.Work(), SingleConfirmChoices{h.selection, kCash}),
              ConfirmOutcome::Failed);
    const std::vector<std::string> sent = h.EntriesFrom(before);
    // The only entry sent is the refused published quote. Without fresh published figures nothing
    // else follows.
    ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(sent);
    EXPECT_THAT(sent[0], HasSubstr(":N/S")) << "only the refused published quote";
    EXPECT_THAT(h.MessageTexts(), ::testing::Contains(HasSubstr("TAI MAN MR")));
    EXPECT_EQ(h.messenger.shown.back().icon, MessageIcon::Error);
    EXPECT_TRUE(h.StoredFareNumbers().empty());
    // Stays at 0: neither Confirm ended the booking.
    EXPECT_EQ(h.host->GetBooking().endCount, 0);
}

// A confirmation without the private figures of a ticked passenger or the
// private currency sends nothing: never a "/NF" without its currency.
TEST(ConfirmSinglePayment, MissingPrivateFiguresAreRefusedBeforeAnyEntry)
{
    // Each case runs on a fresh harness through quoting, net prices and payment until Confirm is
    // enabled. Only then does it spoil one private figure, so the refusal comes from Confirm's own
    // check.
    const struct {
        const char* name;
        std::function<void(AgencyAPI&)> spoil;
        const char* message;
    } cases[] = {
        {"no private currency", [](AgencyAPI& api) { api.strPrivateCurrency.clear(); },
         "The private fare of TAI MAN MR,CHAN could not be read: nothing was sent. Please quote again."},
        {"no private fare", [](AgencyAPI& api) { api.arrNames.at(6, 3) = "UNKNOWN"; },
         "The private fare of SIU MING MSTR,CHAN could not be read: nothing was sent. Please quote again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimBookingHarness h;
        WorkedExampleChoices(h);
        ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
        NetPriceRowsView rows = PrepareNetPriceRows(h.api.Work(), h.selection, {}).value();
        // Net fares for the two type rows, the adult first and then the child.
        rows[0].netFare = "3500";
        rows[1].netFare = "2800";
        ASSERT_TRUE(StoreNetPrices(h.api, h.api, h.api, rows, h.selection.names).stored);
        ASSERT_TRUE(SinglePaymentNext(h.api.Work(), h.selection, kCash).confirmEnabled);
        // Cell (6, 3) is the child's private fare, which is why that message names the child.
        c.spoil(h.api);

        const size_t before = h.EntryCount();
        EXPECT_EQ(ConfirmSinglePaymentClick(h.api.Work(), SingleConfirmChoices{h.selection, kCash}),
                  ConfirmOutcome::Failed);
        // An empty matcher: not a single entry may reach the host.
        EXPECT_THAT(h.EntriesFrom(before), ElementsAre());
        ASSERT_THAT(h.MessageTexts(), ElementsAre(c.message));
        EXPECT_EQ(h.messenger.shown.back().icon, MessageIcon::Error);
        // The shutdown cancels the quote-stage fares, leaving nothing stored.
        Unload(h);
        EXPECT_TRUE(h.StoredFareNumbers().empty());
    }
}

// Ticket modifier entries from the Quote tab's choices; record: fare 7, net 3500.5, HKD 0 places.
TEST(SingleTicketModifierEntry, PiecesFollowTheirTicksAndOrder)
{
    // Fare 7 gives TMU7, and 3500.5 with 0 places rounds to 3501. A piece counts only when its box
    // is ticked with 1, since 2 is a greyed box. The order is payment, Z, NF, EB, NR, CD, VC, PT
    // or ET, ASF, IF, with texts trimmed.
    struct Case {
        const char* name;
        void (*set)(SingleConfirmChoices&, PassengerTypeQuote&);
        const char* expected;
    };
    const Case cases[] = {
        {"nothing ticked", [](SingleConfirmChoices&, PassengerTypeQuote&) {}, "TMU7FS/NFHKD3501"},
        {"texts without ticks are ignored",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             c.quote.ticketModifiers.commission.text = "5";
             c.quote.ticketModifiers.cd.text = "CD1";
             c.quote.ticketModifiers.vc.text = "VC1";
             c.quote.ticketModifiers.endorsement.line1 = "END";
             c.quote.et = true;
         },
         "TMU7FS/NFHKD3501"},
        {"every piece",
         [](SingleConfirmChoices& c, PassengerTypeQuote& r) {
             for (TicketModifierView* ticked : {&c.quote.ticketModifiers.commission, &c.quote.ticketModifiers.nr,
                                                &c.quote.ticketModifiers.cd, &c.quote.ticketModifiers.vc})
                 ticked->checked = 1;
             c.quote.ticketModifiers.endorsement.checked = 1;
             c.quote.ticketModifiers.commission.text = " 5 ";
             c.quote.ticketModifiers.cd.text = "CD1";
             c.quote.ticketModifiers.vc.text = "VC1";
             c.quote.ticketModifiers.endorsement.line1 = "L1";
             c.quote.ticketModifiers.endorsement.line2 = "L2";
             c.quote.ticketModEtpt = 1;
             c.quote.pt = true;
             r.strAsf = " 100";
             r.strIf = "9 ";
         },
         "TMU7FS/Z5/NFHKD3501/EBL1*EBL2/NR/CD-CD1/VC-VC1/PT/ASF100/IF9"},
        {"endorsement line 2 only",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             c.quote.ticketModifiers.endorsement.checked = 1;
             c.quote.ticketModifiers.endorsement.line2 = "ONLY2";
         },
         "TMU7FS/NFHKD3501/EB*EBONLY2"},
        {"clear airline endorsement drops /EB",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             c.quote.ticketModifiers.endorsement.checked = 1;
             c.quote.ticketModifiers.endorsement.line1 = "L1";
             c.quote.forceClearEndorsement = 1;
         },
         "TMU7FS/NFHKD3501"},
        {"greyed box is not ticked",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             c.quote.ticketModifiers.nr.checked = 2;
             c.quote.ticketModEtpt = 2;
             c.quote.et = true;
         },
         "TMU7FS/NFHKD3501"},
        {"credit card",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             // Card text is trimmed and follows F directly. Cash gives FS, and the other forms
             // give their own fixed codes after F.
             c.payment = {SingleListPosition(FormOfPayment::CreditCard), " VI4111111111111111*D1230 ", ""};
         },
         "TMU7FVI4111111111111111*D1230/NFHKD3501"},
        {"miscellaneous",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             // The miscellaneous text is trimmed and added after FMS. The card text is not used
             // for this form.
             c.payment = {SingleListPosition(FormOfPayment::Miscellaneous), "", " PAID BY HQ "};
         },
         "TMU7FMSPAID BY HQ/NFHKD3501"},
        {"cheque",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             c.payment.formOfPay = SingleListPosition(FormOfPayment::Cheque);
         },
         "TMU7FCK/NFHKD3501"},
        {"invoice agent",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             c.payment.formOfPay = SingleListPosition(FormOfPayment::InvoiceAgent);
         },
         "TMU7FINVAGT/NFHKD3501"},
        {"non ref",
         [](SingleConfirmChoices& c, PassengerTypeQuote&) {
             c.payment.formOfPay = SingleListPosition(FormOfPayment::NonRef);
         },
         "TMU7FNONREF/NFHKD3501"},
    };
    // Shared by every case, with only the private currency and places set. Each case builds its
    // own choices and record, so nothing carries over.
    AgencyAPI api;
    api.strPrivateCurrency = "HKD";
    api.intPrivateDecPos = 0;
    for (const Case& c : cases) {
        SingleConfirmChoices choices;
        choices.payment.formOfPay = SingleListPosition(FormOfPayment::Cash);
        PassengerTypeQuote record;
        record.lngFareNum = 7;
        record.dblFare = 3500.5;
        c.set(choices, record);
        EXPECT_EQ(SingleTicketModifierEntry(api, choices, record), c.expected) << c.name;
    }
}

// The local comma separator never reaches the entry. A point is always used, so 0.5 with 2 places
// is written .50, with no leading zero.
TEST(SingleTicketModifierEntry, NetFareUsesPointAndPrivatePlaces)
{
    AgencyAPI api;
    api.decimalSeparator = ',';
    api.strPrivateCurrency = "USD";
    api.intPrivateDecPos = 2;
    SingleConfirmChoices choices;
    choices.payment.formOfPay = SingleListPosition(FormOfPayment::Cash);
    PassengerTypeQuote record;
    record.lngFareNum = 12;
    record.dblFare = 0.5;
    EXPECT_EQ(SingleTicketModifierEntry(api, choices, record), "TMU12FS/NFUSD.50");
}

// The entry always starts with FBUFAREEB/. Lines are added only when the endorsement is ticked,
// and then trimmed and joined with nothing between them: A plus " B " gives AB.
TEST(EndorsementClearingEntry, CarriesTheTickedLinesJoined)
{
    QuoteTabView quote;
    EXPECT_EQ(EndorsementClearingEntry(quote), "FBUFAREEB/");
    quote.ticketModifiers.endorsement.line1 = "A";
    EXPECT_EQ(EndorsementClearingEntry(quote), "FBUFAREEB/");
    quote.ticketModifiers.endorsement.checked = 1;
    quote.ticketModifiers.endorsement.line2 = " B ";
    EXPECT_EQ(EndorsementClearingEntry(quote), "FBUFAREEB/AB");
}

} // namespace
} // namespace tolvik::test

namespace tolvik::test {
namespace {

// The card number reaches the host whole, but no file or message shows it,
// whether it is typed in one run or in groups as printed on the card.
TEST(ConfirmSinglePayment, CardNumberGoesToTheHostOnlyInFull)
{
    // The plain part is the run of digits that must never appear. The masked form keeps the brand,
    // the separators, the last four digits and the expiry.
    const struct {
        std::string card, clearDigits, masked;
    } cases[] = {
        {"VI4111111111111111*D1230", "4111111111111111", "VIXXXXXXXXXXXX1111*D1230"},
        {"VI4111 1111 1111 1111*D1230", "4111 1111 1111", "VIXXXX XXXX XXXX 1111*D1230"},
        {"AX3782-822463-10005*D1230", "3782-822463", "AXXXXX-XXXXXX-X0005*D1230"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        // The refusal of the child's modifier stops the run after the adult's modifier has carried
        // the full card. The error box then has to show the card.
        SimBookingHarness h(R"(
[fault]
entry-prefix = TMU4F
reply = INVALID FORMAT
)");
        WorkedExampleChoices(h);
        RunSinglePath(h, kWorkedExamplePrices,
                      SinglePaymentView{SingleListPosition(FormOfPayment::CreditCard), c.card, ""});
        EXPECT_THAT(h.host->ReceivedEntries(),
                    ::testing::Contains("TMU3F" + c.card + "/Z5/NFHKD3500/EBNONEND/ET/ASF100"));
        ASSERT_FALSE(h.messenger.shown.empty());
        for (const auto& box : h.messenger.shown)
            EXPECT_EQ(box.text.find(c.clearDigits), std::string::npos) << box.text;
        EXPECT_THAT(h.messenger.shown.front().text, HasSubstr(c.masked));
        CloseHostConnection(h.api);
        // The log must hold the adult's modifier with the card masked and no trace of the plain
        // digits.
        const std::string log = ReadFileBytes(h.folder.File("logs.txt"));
        EXPECT_THAT(log, HasSubstr("TMU3F" + c.masked));
        EXPECT_EQ(log.find(c.clearDigits), std::string::npos);

        // The dump of what the host holds after a run that went through.
        SimBookingHarness done;
        // A second run, with no fault, ends normally. In its host dump the stored modifier must
        // show the card only in masked form.
        WorkedExampleChoices(done);
        done.messenger.answers = {MessageAnswer::No};
        RunSinglePath(done, kWorkedExamplePrices,
                      SinglePaymentView{SingleListPosition(FormOfPayment::CreditCard), c.card, ""});
        const std::vector<std::string> dump = done.HostState();
        EXPECT_THAT(dump, ::testing::Contains(HasSubstr("tmu=\"F" + c.masked)));
        for (const std::string& line : dump)
            EXPECT_EQ(line.find(c.clearDigits), std::string::npos) << line;
    }
}

} // namespace
} // namespace tolvik::test
