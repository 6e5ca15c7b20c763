// What the write side of the tool leaves in the booking: per stored fare the
// ticket modifiers, fare build, filing and FMR mark; for the booking the
// receivables, notepad remarks, received-from and completed ends.
#include "SimTestSupport.h"

#include <algorithm>

namespace tolvik::sim::test {
namespace {

// One entry and the text the tool judges its reply by (empty: not judged).
struct Step {
    // Sent as typed; judgedBy is matched as a substring, so a fragment such as the indented
    // passenger header is enough.
    std::string entry;
    std::string judgedBy;
};

// True when any reply line except the last contains text. Index 0, which in the refusal replies
// below is the echoed entry, is searched too. The last line, the "><" prompt there, is left out.
bool ReplyHas(const std::vector<std::string>& reply, const std::string& text)
{
    return std::any_of(reply.begin(), reply.end() - 1,
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Sends the steps in order and checks each reply. A bare "ER" is always judged by its own rule, so
// its empty judgedBy does not mean it goes unchecked.
void RunSteps(SimulatedHost& host, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        auto reply = Send(host, step.entry);
        // A plain ER after a warned R.P+ER must complete the end. It must draw no fare-guarantee
        // warning and must redisplay the booking, with "ZX7Q4K/1A2B" right after the echo.
        if (step.entry == "ER") {
            EXPECT_FALSE(ReplyHas(reply, "TO ENSURE FARE GUARANTEE - TICKET NOW")) << "ER still warns";
            EXPECT_EQ(reply[1], "ZX7Q4K/1A2B") << "ER does not redisplay the booking";
        } else if (!step.judgedBy.empty()) {
            EXPECT_TRUE(ReplyHas(reply, step.judgedBy)) << step.entry << " lacks " << step.judgedBy << ": " << reply[1];
        }
    }
}

// Fare construction text carried inside FC build items; its two components add up to the NUC
// total, 257.07 + 257.07 = 514.14.
const std::string kAdultFc = "HKG CX LON 257.07YRT CX HKG 257.07YRT NUC514.14END ROE7.780000";
// Child counterpart of the adult construction: 192.80 + 192.80 = 385.60.
const std::string kChildFc = "HKG CX LON 192.80YRTCH CX HKG 192.80YRTCH NUC385.60END ROE7.780000";

// The single-payment confirmation: quote, modifiers, fare build and filing
// per passenger type, then one end of booking.
TEST(WritePathTest, SinglePaymentConfirmationIsKeptPerFare)
{
    auto host = DefaultHost();
    // FQP1.3 stores fare 1 for passengers 1 and 3, and FQP2*CH stores fare 2. TMU and *FB name
    // their fare by the digits that follow. R.P+ER first draws the warning, and the plain ER after
    // it completes the end.
    RunSteps(*host, {{"FQP1.3/CCX-PRI*1A2B:P/S1.2", "   PSGR"},
                     {"TMU1TC@", ""},
                     {"TMU1AI-AGT1", ""},
                     {"TMU1FS/Z5/NFHKD3500/EBNONEND/ET/ASF100", "TICKET MODIFIERS UPDATED"},
                     {"FQP2*CH/CCX-PRI*1A2B:P/S1.2", "   PSGR"},
                     {"TMU2TC@", ""},
                     {"TMU2AI-AGT1", ""},
                     {"TMU2FS/Z5/NFHKD2800/EBNONEND/ET", "TICKET MODIFIERS UPDATED"},
                     {"*FB1", ""},
                     {"FBUFARE/HKD4000+TTL/+FC/" + kAdultFc + "+FB1/YRT+FB2/YRT", "DATA ACCEPTED"},
                     {"FBUFAREEB/NONEND", "DATA ACCEPTED"},
                     {"FBFALL", ""},
                     {"*FB2", ""},
                     {"FBUFARE/USD500.00+EQ/HKD3900+TTL/+FC/" + kChildFc + "+FB1/YRTCH+FB2/YRTCH", "DATA ACCEPTED"},
                     {"FBF", ""},
                     {"R.P+ER", "TO ENSURE FARE GUARANTEE - TICKET NOW"},
                     {"ER", ""}});

    // Fares come in quote order. Each TMU and FBU entry is kept without its command and fare
    // number, in the order entered.
    ASSERT_EQ(host->StoredFares().size(), 2u);
    const StoredFare& adult = host->StoredFares()[0];
    EXPECT_EQ(adult.ticketModifiers,
              (std::vector<std::string>{"TC@", "AI-AGT1", "FS/Z5/NFHKD3500/EBNONEND/ET/ASF100"}));
    EXPECT_EQ(adult.fareBuildUpdates,
              (std::vector<std::string>{"FARE/HKD4000+TTL/+FC/" + kAdultFc + "+FB1/YRT+FB2/YRT", "FAREEB/NONEND"}));
    // filedBy keeps the exact filing entry, so FBFALL and FBF stay distinguishable.
    EXPECT_EQ(adult.filedBy, "FBFALL");
    // No TMU…FMR entry was sent, so neither fare is marked.
    EXPECT_FALSE(adult.multipleReceivable);
    const StoredFare& child = host->StoredFares()[1];
    EXPECT_EQ(child.ticketModifiers, (std::vector<std::string>{"TC@", "AI-AGT1", "FS/Z5/NFHKD2800/EBNONEND/ET"}));
    EXPECT_EQ(child.fareBuildUpdates,
              (std::vector<std::string>{"FARE/USD500.00+EQ/HKD3900+TTL/+FC/" + kChildFc + "+FB1/YRTCH+FB2/YRTCH"}));
    EXPECT_EQ(child.filedBy, "FBF");

    const Booking& booking = host->GetBooking();
    // Filing fare 2 closed the last build, so no fare number is held as in progress.
    EXPECT_FALSE(booking.fareBuild);
    EXPECT_EQ(booking.receivedFrom, "P");
    // Only the plain ER is counted; the warned R.P+ER before it is not.
    EXPECT_EQ(booking.endCount, 1);
    EXPECT_TRUE(booking.receivables.empty());
    EXPECT_TRUE(booking.notepad.empty());
}

// The multi-payment confirmation: every passenger is completed and ended
// before the next; the receivable follows "TMU" n "FMR" after the end.
TEST(WritePathTest, MultiPaymentConfirmationAttachesEachReceivableToItsFare)
{
    auto host = DefaultHost();
    // Builds the whole step list for fare n. The receivable is sent as its own entry right after
    // the FMR mark, and its text is repeated piece by piece as NP. remarks.
    const auto passenger = [](const std::string& n, const std::string& net, const std::string& receivable,
                              const std::vector<std::string>& pieces) {
        std::vector<Step> steps = {{"FQP" + n + "/CCX-ABCD*1A2B:P/S1.2", "   PSGR"},
                                   {"TMU" + n + "Z0/NFHKD" + net + "/CD-/VC-", "TICKET MODIFIERS UPDATED"},
                                   {"*FB" + n, ""},
                                   {"FBUFARE/HKD4000+TTL/+FC/" + kAdultFc + "+FB1/YRT+FB2/YRT", "DATA ACCEPTED"},
                                   {"FBFALL", ""},
                                   {"R.P+ER", "TO ENSURE FARE GUARANTEE - TICKET NOW"},
                                   {"ER", ""},
                                   {"TMU" + n + "FMR", ""},
                                   {receivable, "TICKET MODIFIERS UPDATED"}};
        for (const std::string& piece : pieces)
            steps.push_back({"NP.PSGR " + n + ": " + piece, ""});
        steps.push_back({"R.P+ER", "TO ENSURE FARE GUARANTEE - TICKET NOW"}); // no ER follows
        return steps;
    };
    // Passenger 1 pays 4200 in one piece; passenger 2 splits 3300 into 1000 + 2300 across two
    // payment items.
    RunSteps(*host, passenger("1", "3500", "*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;S$4200",
                              {"*MR TOTAL AMOUNT RECEIVABLE 4200 HKD", "/F;S$4200"}));
    RunSteps(*host, passenger("2", "2800", "*MR TOTAL AMOUNT RECEIVABLE 3300 HKD /F;S$1000 /F;CK$2300",
                              {"*MR TOTAL AMOUNT RECEIVABLE 3300 HKD", "/F;S$1000", "/F;CK$2300"}));

    const Booking& booking = host->GetBooking();
    // Each passenger's single plain ER counts once. The trailing warned R.P+ER does not, so the
    // total is 2.
    EXPECT_EQ(booking.endCount, 2);
    ASSERT_EQ(booking.receivables.size(), 2u);
    // A receivable takes the number of the fare whose FMR mark came before it, and keeps its whole
    // entry text.
    EXPECT_EQ(booking.receivables[0].fareNumber, 1);
    EXPECT_EQ(booking.receivables[0].entry, "*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;S$4200");
    EXPECT_EQ(booking.receivables[1].fareNumber, 2);
    // Remarks are kept without the NP. prefix, in entry order across both passengers.
    EXPECT_EQ(booking.notepad,
              (std::vector<std::string>{"PSGR 1: *MR TOTAL AMOUNT RECEIVABLE 4200 HKD", "PSGR 1: /F;S$4200",
                                        "PSGR 2: *MR TOTAL AMOUNT RECEIVABLE 3300 HKD", "PSGR 2: /F;S$1000",
                                        "PSGR 2: /F;CK$2300"}));
    for (const StoredFare& fare : host->StoredFares()) {
        EXPECT_TRUE(fare.multipleReceivable) << fare.number;
        // FMR was the last TMU for each fare, so it ends ticketModifiers.
        EXPECT_EQ(fare.ticketModifiers.back(), "FMR");
        EXPECT_EQ(fare.filedBy, "FBFALL");
    }
}

TEST(WritePathTest, ReceivableBelongsToTheLatestFmrFareStillHeld)
{
    auto host = DefaultHost();
    Send(*host, "FQP1/CCX-PRI*1A2B:P/S1.2");
    // Passenger 3's quote becomes fare 2: fare numbers follow quote order, not passenger numbers.
    Send(*host, "FQP3/CCX-PRI*1A2B:P/S1.2");
    const std::string receivable = "*MR TOTAL AMOUNT RECEIVABLE 1 HKD /F;S$1";
    Send(*host, receivable); // before any FMR mark
    Send(*host, "TMU1FMR");
    Send(*host, "TMU2FS/FMR"); // the mark may come with other modifiers
    // Both fares now carry the mark, and the receivable goes to fare 2, the most recent one.
    Send(*host, receivable);
    Send(*host, "FX2");
    // Once FX2 cancels fare 2, the receivable stays unassigned. It does not fall back to fare 1,
    // which is still marked.
    Send(*host, receivable);
    std::vector<std::optional<int>> fares;
    for (const Receivable& r : host->GetBooking().receivables)
        fares.push_back(r.fareNumber);
    EXPECT_EQ(fares, (std::vector<std::optional<int>>{std::nullopt, 2, std::nullopt}));
}

// A short record of everything a refused entry must leave alone.
std::string WrittenState(const SimulatedHost& host)
{
    // Records counts, not contents, per fare, plus the booking fields. Fare 1, freshly quoted,
    // contributes "1:0/0// ".
    std::string state;
    for (const StoredFare& f : host.StoredFares())
        state += std::to_string(f.number) + ":" + std::to_string(f.ticketModifiers.size()) + "/"
                 + std::to_string(f.fareBuildUpdates.size()) + "/" + f.filedBy + "/"
                 + (f.multipleReceivable ? "FMR" : "") + " ";
    const Booking& b = host.GetBooking();
    return state + "build " + (b.fareBuild ? std::to_string(*b.fareBuild) : "-") + " from " + b.receivedFrom + " ended "
           + std::to_string(b.endCount) + " mr " + std::to_string(b.receivables.size()) + " np "
           + std::to_string(b.notepad.size());
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> before; // after storing fare 1
    std::string entry;
    // Exact text expected as the reply's second line, between echo and prompt.
    const char* refusal;
};

class WriteRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Fare 1 is quoted first, then the before entries run without checks. The refused entry must reply
// with exactly echo, refusal and prompt, and leave the WrittenState snapshot unchanged.
TEST_P(WriteRefusalTest, RefusesAndChangesNothing)
{
    auto host = DefaultHost();
    Send(*host, "FQP1.3/CCX-PRI*1A2B:P/S1.2");
    for (const std::string& entry : GetParam().before)
        Send(*host, entry);
    const std::string state = WrittenState(*host);
    EXPECT_EQ(Send(*host, GetParam().entry),
              (std::vector<std::string>{">" + GetParam().entry, GetParam().refusal, "><"}));
    EXPECT_EQ(WrittenState(*host), state);
}

// The last lambda turns each name into the test suffix, so names must be unique and alphanumeric.
// FileTwice and UpdateAfterFiling show that filing ends the build, and UpdateAfterCancel shows
// that FX on the built fare ends it too.
INSTANTIATE_TEST_SUITE_P(
    Entries, WriteRefusalTest,
    ::testing::Values(
        RefusalCase{"ModifiersForMissingFare", {}, "TMU9FS", "FARE DOES NOT EXIST"},
        RefusalCase{"ModifiersForCancelledFare", {"FX1"}, "TMU1FS", "FARE DOES NOT EXIST"},
        RefusalCase{"FmrForMissingFare", {}, "TMU2FMR", "FARE DOES NOT EXIST"},
        RefusalCase{"ModifiersWithoutText", {}, "TMU1", "INVALID FORMAT"},
        RefusalCase{"ModifiersWithoutFareNumber", {}, "TMUFS", "INVALID FORMAT"},
        RefusalCase{"BuildOfMissingFare", {}, "*FB9", "FARE DOES NOT EXIST"},
        RefusalCase{"BuildWithoutNumber", {}, "*FBX", "INVALID FORMAT"},
        RefusalCase{"UpdateWithoutBuild", {}, "FBUFARE/HKD4000", "NO FARE BUILD IN PROGRESS"},
        RefusalCase{"FileWithoutBuild", {}, "FBFALL", "NO FARE BUILD IN PROGRESS"},
        RefusalCase{"FileTwice", {"*FB1", "FBFALL"}, "FBF", "NO FARE BUILD IN PROGRESS"},
        RefusalCase{"UpdateAfterFiling", {"*FB1", "FBF"}, "FBUFARE/HKD1", "NO FARE BUILD IN PROGRESS"},
        RefusalCase{"UpdateAfterCancel", {"*FB1", "FX1"}, "FBUFARE/HKD1", "NO FARE BUILD IN PROGRESS"},
        RefusalCase{"UnknownBuildItem", {"*FB1"}, "FBUNONSENSE", "INVALID FORMAT"},
        RefusalCase{"EmptyBuildItem", {"*FB1"}, "FBUFARE/HKD1++TTL/", "INVALID FORMAT"},
        RefusalCase{"EmptyReceivedFrom", {}, "R.+ER", "NEED RECEIVED FROM"},
        RefusalCase{"EmptyRemark", {}, "NP.", "INVALID FORMAT"},
        RefusalCase{"ReceivableWithoutPayment", {"TMU1FMR"}, "*MR TOTAL AMOUNT RECEIVABLE 4200 HKD", "INVALID FORMAT"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tolvik::sim::test
