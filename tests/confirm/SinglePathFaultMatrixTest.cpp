// Every host step of the payment screen's Next and of the confirmation,
// refused, failed or answered with a broken document: the run never crashes,
// the agent is told, and no fare of the run stays in the booking.
#include "tests/confirm/SinglePathRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tolvik::test {
namespace {

const SinglePaymentView kCash{SingleListPosition(FormOfPayment::Cash), "", ""};

struct Steps {
    size_t firstEntry = 0, entryCount = 0;     // entry numbers (from 1) of Next and Confirm
    size_t firstRequest = 0, requestCount = 0; // request numbers (from 1)
    std::vector<std::string> entries;
};

// The steps of the undisturbed worked run from the payment screen's Next on.
Steps StepsOfTheWorkedRun()
{
    SimBookingHarness h;
    WorkedExampleChoices(h);
    h.messenger.answers = {MessageAnswer::No};
    SinglePathRun run;
    StartToQuote(h.api.Work(), h.selection);
    run.rows = PrepareNetPriceRows(h.api.Work(), h.selection, run.rows).value();
    run.rows[0].netFare = "3500";
    run.rows[1].netFare = "2800";
    StoreNetPrices(h.api, h.api, h.api, run.rows, h.selection.names);
    Steps steps;
    steps.firstEntry = h.EntryCount() + 1;
    steps.firstRequest = h.host->ReceivedRequests().size() + 1;
    SinglePaymentNext(h.api.Work(), h.selection, kCash);
    ConfirmSinglePaymentClick(h.api.Work(), SingleConfirmChoices{h.selection, kCash});
    steps.entryCount = h.EntryCount() + 1 - steps.firstEntry;
    steps.requestCount = h.host->ReceivedRequests().size() + 1 - steps.firstRequest;
    steps.entries = h.EntriesFrom(steps.firstEntry - 1);
    return steps;
}

struct Fault {
    std::string label;
    std::string scenario;
    // A refusal of an entry whose reply is not judged (cancel, filing, end,
    // net remittance): the run goes on as if it had been taken.
    bool unjudged = false;
};

bool ReplyNotJudged(const std::string& entry)
{
    for (const char* prefix : {"FX", "FBFALL", "FBF", "ER", "*FB"})
        if (entry.rfind(prefix, 0) == 0)
            return true;
    return entry.rfind("TMU", 0) == 0
           && (entry.find("TC@") != std::string::npos || entry.find("AI-") != std::string::npos);
}

std::vector<Fault> FaultsOf(const Steps& steps)
{
    std::vector<Fault> faults;
    for (size_t i = 0; i < steps.entryCount; ++i) {
        const std::string& entry = steps.entries[i];
        const std::string number = std::to_string(steps.firstEntry + i);
        faults.push_back({"refused " + entry, "[fault]\nentry-number = " + number + "\nreply = INVALID FORMAT\n",
                          ReplyNotJudged(entry)});
        faults.push_back({"failed " + entry,
                          "[fault]\nentry-number = " + number + "\nerror-number = -2147467259\nerror-text = Lost\n"});
    }
    for (size_t i = 0; i < steps.requestCount; ++i) {
        const std::string number = std::to_string(steps.firstRequest + i);
        faults.push_back({"failed request " + number,
                          "[fault]\nrequest-number = " + number + "\nerror-number = -2147467259\nerror-text = Lost\n"});
        faults.push_back({"broken response " + number,
                          "[fault]\nrequest-number = " + number + "\nresponse = <AgencyPNRBFDisplay_7_0><Fare\n"});
    }
    return faults;
}

TEST(SinglePathFaultMatrix, NoFaultLeavesAFareOfTheRunBehind)
{
    const Steps steps = StepsOfTheWorkedRun();
    ASSERT_GE(steps.entryCount, 20u);
    ASSERT_GE(steps.requestCount, 4u);
    for (const Fault& fault : FaultsOf(steps)) {
        SCOPED_TRACE(fault.label);
        SimBookingHarness h(fault.scenario);
        WorkedExampleChoices(h);
        h.messenger.answers = {MessageAnswer::No};
        SinglePathRun run;
        ASSERT_NO_THROW(run = RunSinglePath(h, kWorkedExamplePrices, kCash));
        Unload(h);
        const bool succeeded = run.outcome && *run.outcome != ConfirmOutcome::Failed;
        if (fault.unjudged) {
            if (!succeeded) {
                EXPECT_FALSE(h.messenger.shown.empty()) << "a failure must be told";
            }
            continue;
        }
        if (succeeded) {
            EXPECT_EQ(h.host->StoredFares().size(), 2u);
            for (const auto& fare : h.host->StoredFares())
                EXPECT_EQ(fare.filedBy, "FBFALL");
            EXPECT_EQ(h.host->GetBooking().endCount, 1);
            continue;
        }
        EXPECT_FALSE(h.messenger.shown.empty()) << "a failure must be told";
        std::ostringstream held;
        for (int n : h.StoredFareNumbers())
            held << n << ' ';
        EXPECT_TRUE(h.host->StoredFares().empty()) << "still stored: " << held.str();
        EXPECT_EQ(h.host->GetBooking().endCount, 0);
    }
}

} // namespace
} // namespace tolvik::test
