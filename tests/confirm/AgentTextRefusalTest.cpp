// Texts the agent typed that would break a terminal entry ("+", "|", control
// characters) are refused by the step that would send them, naming the field
// and the character, before anything of that step reaches the host.
#include "booking/TableColumns.h"
#include "confirm/ConfirmMultiPayment.h"
#include "tests/confirm/SinglePathRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace tolvik::test {
namespace {

using ::testing::ElementsAre;

// The refusal text expected for a "+" in the named field.
std::string Plus(const std::string& field)
{
    return field + " may not contain \"+\": the host would read it as the end of the entry.";
}

// The refusal text expected for a "|" in the named field.
std::string Pipe(const std::string& field)
{
    return field + " may not contain \"|\": the host would read it as the end of the entry.";
}

// The refusal text expected for a control character, given the field and the character's name.
std::string Control(const std::string& field, const std::string& name)
{
    return field + " may not contain " + name + ": the host cannot take control characters in an entry.";
}

// The refusal must be the only message shown, and it must carry the error icon.
void ExpectRefusedWithErrorIcon(const SimBookingHarness& h, const std::string& message)
{
    ASSERT_THAT(h.MessageTexts(), ElementsAre(message));
    EXPECT_EQ(h.messenger.shown.front().icon, MessageIcon::Error);
}

// Type plants one bad text into the agent's choices, and message is the refusal that text must
// produce.
struct SelectionCase {
    const char* name;
    std::function<void(AgentChoices&)> type;
    std::string message;
};

TEST(AgentTextRefusal, StartToQuoteSendsNothing)
{
    // Field labels carry the flight number for per-flight fare basis. The nett AI text is planted
    // with nett01 set, and a NUL inside "V\0C" is named as a null character.
    const SelectionCase cases[] = {
        {"account", [](AgentChoices& s) { s.quote.account = "AC|XI"; }, Pipe("Account")},
        {"pseudo", [](AgentChoices& s) { s.quote.pseudo = "1A2B+XI"; }, Plus("Pseudo")},
        {"fare basis", [](AgentChoices& s) { s.flights.rows[0].ticketingFareBasis = "YC+XI"; },
         Plus("Ticketing Fare Basis (flight 1)")},
        {"SC nn", [](AgentChoices& s) { s.names.scnn = "1\n"; }, Control("SC nn", "a line feed")},
        {"plating carrier", [](AgentChoices& s) { s.quote.ticketModifiers.platingCarrier.text = "C|"; },
         Pipe("Plating carrier")},
        {"nett AI",
         [](AgentChoices& s) {
             s.quote.nett01 = true;
             s.quote.nettAi = "AG+XI";
         },
         Plus("Nett Remittance AI")},
        {"nett VC", [](AgentChoices& s) { s.quote.nettVc = std::string("V\0C", 3); },
         Control("Nett Remittance VC", "a null character")},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness for each case keeps messages and entry counts from mixing between cases.
        SimBookingHarness h;
        // Entries are counted before the step, so an equal count afterwards shows the refusal sent
        // nothing.
        const size_t sent = h.EntryCount();
        c.type(h.selection);
        const StartToQuoteResult result = StartToQuote(h.api.Work(), h.selection);
        // A refused start opens no next screen.
        EXPECT_EQ(result.screen, StartToQuoteResult::Screen::None);
        ExpectRefusedWithErrorIcon(h, c.message);
        EXPECT_EQ(h.EntryCount(), sent);
    }
}

TEST(AgentTextRefusal, NetPriceNextStoresNothing)
{
    SimBookingHarness h;
    // The quote is started first so that net-price rows can be prepared. value() throws if
    // preparation gave nothing.
    ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
    const NetPriceRowsView prepared = PrepareNetPriceRows(h.api.Work(), h.selection, {}).value();
    const std::pair<std::function<void(NetPriceRowView&)>, std::string> cases[] = {
        {[](NetPriceRowView& r) { r.asf = "100+XI"; }, Plus("ASF (AD)")},
        {[](NetPriceRowView& r) { r.netFare = "+3500"; }, Plus("Net Fare (AD)")},
        {[](NetPriceRowView& r) { r.ifAmount = "1|2"; }, Pipe("IF (AD)")},
    };
    for (const auto& [type, message] : cases) {
        SCOPED_TRACE(message);
        h.messenger.shown.clear();
        // Each case starts from a copy with a valid net fare, so only the planted text can cause
        // the refusal. The "+3500" case overwrites that fare.
        NetPriceRowsView rows = prepared;
        rows[0].netFare = "3500";
        type(rows[0]);
        // Labels carry the passenger type (AD). A refused store reports stored as false and leaves
        // the ASF column of row 2 empty.
        EXPECT_FALSE(StoreNetPrices(h.api, h.api, h.api, rows, h.selection.names).stored);
        ExpectRefusedWithErrorIcon(h, message);
        EXPECT_EQ(h.api.arrNames.at(names_col::kAsf, 2), "");
    }
}

struct ConfirmCase {
    const char* name;
    std::function<void(AgentChoices&, SinglePaymentView&)> type;
    std::string message;
};

// Typed after the payment screen's Next, so only Confirm stands between the text and the host.
TEST(AgentTextRefusal, SingleConfirmSendsNothing)
{
    // The cases cover quote modifiers, a second-flight fare basis and payment fields, each payment
    // case with its matching form of payment. "MISC+XI|XI" is reported by its first forbidden
    // character, "+".
    const ConfirmCase cases[] = {
        {"received from", [](AgentChoices& s, SinglePaymentView&) { s.quote.receivedFrom = "P+XI"; },
         Plus("Received From")},
        {"endorsement",
         [](AgentChoices& s, SinglePaymentView&) { s.quote.ticketModifiers.endorsement.line1 = "NONEND+XI"; },
         Plus("Endorsement")},
        {"second endorsement line",
         [](AgentChoices& s, SinglePaymentView&) { s.quote.ticketModifiers.endorsement.line2 = "A\r\nXI"; },
         Control("Endorsement (second line)", "a carriage return")},
        {"CD", [](AgentChoices& s, SinglePaymentView&) { s.quote.ticketModifiers.cd.text = "CD1+XI"; }, Plus("CD")},
        {"VC", [](AgentChoices& s, SinglePaymentView&) { s.quote.ticketModifiers.vc.text = "VC1|XI"; }, Pipe("VC")},
        {"commission", [](AgentChoices& s, SinglePaymentView&) { s.quote.ticketModifiers.commission.text = "5\t"; },
         Control("Commission rate", "a tab")},
        {"tour code", [](AgentChoices& s, SinglePaymentView&) { s.quote.nettTc = "TC+XI"; },
         Plus("Nett Remittance TC")},
        {"fare basis", [](AgentChoices& s, SinglePaymentView&) { s.flights.rows[1].ticketingFareBasis = "Y|XI"; },
         Pipe("Ticketing Fare Basis (flight 2)")},
        {"additional info",
         [](AgentChoices&, SinglePaymentView& p) {
             p.formOfPay = SingleListPosition(FormOfPayment::Miscellaneous);
             p.additionInfo = "MISC+XI|XI";
         },
         Plus("Additional Info")},
        {"card info",
         [](AgentChoices&, SinglePaymentView& p) {
             p.formOfPay = SingleListPosition(FormOfPayment::CreditCard);
             p.cardNo = "VI4111111111111111\x01";
         },
         Control("Card Info", "control character 0x01")},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimBookingHarness h;
        // The worked example is run to the point where Confirm is enabled, and only then is the
        // bad text planted.
        WorkedExampleChoices(h);
        SinglePaymentView payment{SingleListPosition(FormOfPayment::Cash), "", ""};
        const SinglePathRun run = RunSinglePath(h, kWorkedExamplePrices, payment);
        ASSERT_TRUE(run.next.confirmEnabled);
        c.type(h.selection, payment);
        // Messages from the run are cleared so that only the refusal is counted.
        h.messenger.shown.clear();
        const size_t sent = h.EntryCount();
        // The host's state before Confirm, compared afterwards to show the refusal changed nothing
        // there.
        const std::vector<std::string> before = h.HostState();

        const ConfirmOutcome outcome = ConfirmSinglePaymentClick(h.api.Work(),
                                                                 SingleConfirmChoices{h.selection, payment});

        EXPECT_EQ(outcome, ConfirmOutcome::Failed);
        ExpectRefusedWithErrorIcon(h, c.message);
        EXPECT_EQ(h.EntryCount(), sent);
        EXPECT_EQ(h.HostState(), before);
    }
}

TEST(AgentTextRefusal, PaymentNextRefusesBeforeCancellingTheFares)
{
    const ConfirmCase cases[] = {
        {"additional info",
         [](AgentChoices&, SinglePaymentView& p) {
             p.formOfPay = SingleListPosition(FormOfPayment::Miscellaneous);
             p.additionInfo = "MISC|XI";
         },
         Pipe("Additional Info")},
        {"card info",
         [](AgentChoices&, SinglePaymentView& p) {
             p.formOfPay = SingleListPosition(FormOfPayment::CreditCard);
             // The first forbidden character in CR LF is the carriage return, so that is the one
             // named.
             p.cardNo = "VI4111111111111111\r\nFX1";
         },
         Control("Card Info", "a carriage return")},
        {"fare basis of the published quote",
         [](AgentChoices& s, SinglePaymentView&) { s.flights.rows[0].ticketingFareBasis = "YC+XI"; },
         Plus("Ticketing Fare Basis (flight 1)")},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimBookingHarness h;
        ASSERT_TRUE(StartToQuote(h.api.Work(), h.selection).nextEnabled);
        SinglePaymentView payment{SingleListPosition(FormOfPayment::Cash), "", ""};
        c.type(h.selection, payment);
        const size_t sent = h.EntryCount();
        EXPECT_FALSE(SinglePaymentNext(h.api.Work(), h.selection, payment).showConfirmation);
        ExpectRefusedWithErrorIcon(h, c.message);
        EXPECT_EQ(h.EntryCount(), sent);
        // The private fare number stays 1, which shows the refusal came before the fares were
        // cancelled.
        EXPECT_EQ(h.api.strPrivateFareNum, "1");
    }
}

TEST(AgentTextRefusal, MultiConfirmSendsNothing)
{
    SimBookingHarness h;
    // The multi-payment Confirm checks Received From as well, here with no quote started first.
    h.selection.quote.receivedFrom = "P+XI";
    const size_t sent = h.EntryCount();
    const AgentChoices& choices = h.selection;
    EXPECT_EQ(ConfirmMultiPaymentClick(h.api.Work(), choices), ConfirmOutcome::Failed);
    ExpectRefusedWithErrorIcon(h, Plus("Received From"));
    EXPECT_EQ(h.EntryCount(), sent);
}

} // namespace
} // namespace tolvik::test
