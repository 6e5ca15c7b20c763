// Skip counts let a fault pass the first matching entries or requests and hit
// a later one, with every kind of target and together with `times`.
#include "SimTestSupport.h"

namespace tolvik::sim::test {
namespace {

// One table row: the fault sections added to the default scenario, the items sent in order, and
// the expected outcome string with one character per item.
struct SkipCase {
    const char* name;
    const char* faults;
    std::vector<std::string> sent; // entries, or request kinds: pnr, list, display
    const char*
        hits; // per item: '-' answered normally, 'E' failed call, else the one-letter reply or 'X' broken response
};

// One letter per item sent: which fault, if any, hit it.
char EntryOutcome(SimulatedHost& host, const std::string& entry)
{
    // A reply counts as a fault reply only when its second line is a single character, which is
    // how the table's one-letter `reply` values show up. Any longer or missing second line counts
    // as answered normally.
    try {
        auto reply = Send(host, entry);
        return reply.size() > 1 && reply[1].size() == 1 ? reply[1][0] : '-';
    } catch (const HostCallError&) {
        // An `error-number` fault makes the send throw `HostCallError` instead of producing a
        // reply.
        return 'E';
    }
}

char RequestOutcome(SimulatedHost& host, const std::string& kind)
{
    // Any kind other than pnr or list becomes the display request for fare 1.
    const std::string request = kind == "pnr"    ? kCurrentPnrRequest
                                : kind == "list" ? kFareListRequest
                                                 : FareDisplayRequest("1");
    try {
        // Only the exact text `<broken` scores 'X'. Any other response, whether well-formed or
        // not, scores '-'.
        return host.SubmitRequest(request, "") == "<broken" ? 'X' : '-';
    } catch (const HostCallError&) {
        return 'E';
    }
}

class FaultSkipTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(FaultSkipTest, HitsTheRightOccurrence)
{
    auto host = DefaultHostWith(GetParam().faults);
    ASSERT_TRUE(host);
    // This pricing entry matches none of the table's fault targets, so it uses up no skip count
    // before the listed items run.
    Send(*host, "FQP1.3/CCX-PRI*1A2B:P/S1.2"); // fare 1, so that unhit entries are answered
    std::string outcome;
    for (const std::string& item : GetParam().sent) {
        // The three request words go over the structured-data channel. Every other item goes to
        // the terminal, so an entry spelled exactly like one of those words could not be sent
        // here.
        const bool request = item == "pnr" || item == "list" || item == "display";
        outcome += request ? RequestOutcome(*host, item) : EntryOutcome(*host, item);
    }
    EXPECT_EQ(outcome, GetParam().hits);
}

// Worked cases: with skip 2 and no `times`, PrefixFromTheThirdOn passes two TMU entries and hits
// every later one ("--AA"). In OnlyMatchesCount, MD and NP.X leave the count alone, so the second
// ER, the fourth item, is hit. In EachFaultCountsForItself, the first entry is answered by the
// first fault yet still counts toward the second fault's skip, giving "AB-".
INSTANTIATE_TEST_SUITE_P(
    Targets, FaultSkipTest,
    ::testing::Values(
        SkipCase{"EntrySecondOnly",
                 "[fault]\nentry = TMU1FS\nskip = 1\ntimes = 1\nreply = A\n",
                 {"TMU1FS", "TMU1FS", "TMU1FS"},
                 "-A-"},
        SkipCase{"PrefixFromTheThirdOn",
                 "[fault]\nentry-prefix = TMU\nskip = 2\nreply = A\n",
                 {"TMU1TC@", "TMU1AI-AGT1", "TMU1FS", "TMU1FMR"},
                 "--AA"},
        SkipCase{"MatchSecondFmr",
                 "[fault]\nentry-match = TMU%FMR\nskip = 1\ntimes = 1\nreply = A\n",
                 {"TMU1FS", "TMU1FMR", "TMU1FS", "TMU1FMR", "TMU1FMR"},
                 "---A-"},
        SkipCase{"OnlyMatchesCount",
                 "[fault]\nentry = ER\nskip = 1\ntimes = 1\nreply = A\n",
                 {"ER", "MD", "NP.X", "ER", "ER"},
                 "---A-"},
        SkipCase{"FailedCallOnThirdReceivable",
                 "[fault]\nentry-prefix = *MR\nskip = 2\ntimes = 1\nerror-number = 0x80004005\n",
                 {"*MR TOTAL AMOUNT RECEIVABLE 1 HKD /F;S$1", "*MR TOTAL AMOUNT RECEIVABLE 1 HKD /F;S$1",
                  "*MR TOTAL AMOUNT RECEIVABLE 1 HKD /F;S$1", "*MR TOTAL AMOUNT RECEIVABLE 1 HKD /F;S$1"},
                 "--E-"},
        SkipCase{"SkipZeroIsNoSkip", "[fault]\nentry = *FB1\nskip = 0\ntimes = 1\nreply = A\n", {"*FB1", "*FB1"}, "A-"},
        SkipCase{"EachFaultCountsForItself",
                 "[fault]\nentry-prefix = FBU\ntimes = 1\nreply = A\n[fault]\nentry-prefix = FBU\nskip = 1\ntimes = "
                 "1\nreply = B\n",
                 {"FBUFARE/HKD1", "FBUFARE/HKD1", "FBUFARE/HKD1"},
                 "AB-"},
        SkipCase{"RequestKindSecondResponseBroken",
                 "[fault]\nrequest = fare-display\nskip = 1\ntimes = 1\nresponse = <broken\n",
                 {"display", "list", "display", "display"},
                 "--X-"},
        SkipCase{"AnyRequestThirdFails",
                 "[fault]\nrequest = any\nskip = 2\ntimes = 1\nerror-number = -1\n",
                 {"pnr", "list", "display", "pnr"},
                 "--E-"},
        SkipCase{"RequestSkipThenTimes",
                 "[fault]\nrequest = fare-list\nskip = 1\ntimes = 2\nresponse = <broken\n",
                 {"list", "list", "list", "list"},
                 "-XX-"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tolvik::sim::test
