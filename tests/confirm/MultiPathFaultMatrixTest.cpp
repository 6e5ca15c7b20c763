// Every host step of the multi-payment path (Next on the private quote
// screen, Next on the payment screen, Confirm) refused, failed, or answered
// with a document that does not load: the run never crashes, the agent is
// told what went wrong, and the only fares of the run that stay in the
// booking are those of passengers already complete, each with its one
// receivable on it.
#include "tests/confirm/MultiPathRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace tolvik::test {
namespace {

constexpr const char* kHostError = "Error (-2147467259) Lost\r\nError Code in Hex - 80004005";
constexpr const char* kFailedConfirm = "Failed to confirm private fare to air line";

struct Steps {
    size_t firstEntry = 0, firstRequest = 0; // numbers (from 1) of the first entry / request of the path
    std::vector<std::string> entries, requests;
    size_t confirmEntry = 0; // number of Confirm's first entry
};

// The host steps of the undisturbed worked run, from Next on the private quote screen on.
Steps StepsOfTheWorkedRun()
{
    SimBookingHarness h(FmrScenarioText(), true);
    FmrWorkedChoices(h);
    h.messenger.answers = {MessageAnswer::No};
    // Start to Quote belongs to the quote run's own tests: the steps begin after it.
    Steps steps;
    SimBookingHarness probe(FmrScenarioText(), true);
    FmrWorkedChoices(probe);
    StartToQuote(probe.api.Work(), probe.selection);
    steps.firstEntry = probe.EntryCount() + 1;
    steps.firstRequest = probe.host->ReceivedRequests().size() + 1;

    const MultiPathRun run = RunMultiPath(h, FmrWorkedPayments());
    EXPECT_EQ(run.outcome, ConfirmOutcome::Continue);
    steps.entries = h.EntriesFrom(steps.firstEntry - 1);
    const auto& requests = h.host->ReceivedRequests();
    steps.requests.assign(requests.begin() + static_cast<std::ptrdiff_t>(steps.firstRequest - 1), requests.end());
    steps.confirmEntry = run.confirmFirstEntry + 1;
    return steps;
}

struct Fault {
    std::string label;
    std::string scenario;
    std::string expectedMessage;      // a box holding this text or with this caption; empty: none asked
    std::optional<int> mayStayStored; // a fare whose cancelling was refused (its reply is not judged)
    bool mayComplete = false;         // the run may still end with "ALL DATA ACCEPTED"
};

// What the agent is shown when the host refuses entry i (0-based) of the steps.
Fault RefusalOf(const Steps& steps, size_t i)
{
    const std::string& entry = steps.entries[i];
    const size_t number = steps.firstEntry + i;
    const bool inConfirm = number >= steps.confirmEntry;
    Fault fault;
    fault.label = "refused " + entry;
    fault.scenario = "[fault]\nentry-number = " + std::to_string(number) + "\nreply = INVALID FORMAT\n";
    const std::string previous = i > 0 ? steps.entries[i - 1] : "";
    static const std::regex modifierEntry("TMU[0-9]+Z.*");
    if (entry.starts_with("FQ"))
        fault.expectedMessage = inConfirm ? "Failed private fare quote" : "Failed Published Fare Quote";
    else if (std::regex_match(entry, modifierEntry) || entry.starts_with("*FB") || entry.starts_with("FBUFARE")
             || entry.starts_with("*MR"))
        fault.expectedMessage = kFailedConfirm; // a refused "*FB" leaves no fare build to update
    else if (entry.starts_with("R.") && previous == "FBFALL")
        fault.expectedMessage = "Failed End Booking";
    else {
        // Replies that are not judged: the run goes on.
        fault.mayComplete = true;
        if (entry.starts_with("FX"))
            fault.mayStayStored = std::stoi(entry.substr(2));
    }
    return fault;
}

std::vector<Fault> FaultsOf(const Steps& steps)
{
    std::vector<Fault> faults;
    for (size_t i = 0; i < steps.entries.size(); ++i) {
        faults.push_back(RefusalOf(steps, i));
        Fault failed;
        failed.label = "failed " + steps.entries[i];
        failed.scenario = "[fault]\nentry-number = " + std::to_string(steps.firstEntry + i)
                          + "\nerror-number = -2147467259\nerror-text = Lost\n";
        failed.expectedMessage = kHostError;
        // A stored-fare display that breaks off is reported; the fare itself is read through structured data.
        failed.mayComplete = steps.entries[i].starts_with("*FF") || steps.entries[i] == "MD";
        faults.push_back(failed);
    }
    for (size_t i = 0; i < steps.requests.size(); ++i) {
        const std::string number = std::to_string(steps.firstRequest + i);
        // The stored fare number is asked once more when its answer is lost.
        const bool retried = steps.requests[i].find("<Action>I</Action>") != std::string::npos;
        Fault failed;
        failed.label = "failed request " + number;
        failed.scenario = "[fault]\nrequest-number = " + number + "\nerror-number = -2147467259\nerror-text = Lost\n";
        failed.expectedMessage = retried ? "" : kHostError;
        failed.mayComplete = retried;
        faults.push_back(failed);
        Fault broken = failed;
        broken.label = "broken response " + number;
        broken.scenario = "[fault]\nrequest-number = " + number + "\nresponse = <AgencyPNRBFDisplay_7_0><Fare\n";
        broken.expectedMessage = retried ? "" : "DOM Error: loadXML - ";
        faults.push_back(broken);
    }
    return faults;
}

bool WasShown(const SimBookingHarness& h, const std::string& textOrCaption)
{
    return std::any_of(h.messenger.shown.begin(), h.messenger.shown.end(), [&](const MessageBoxRequest& box) {
        return box.caption == textOrCaption || box.text.find(textOrCaption) != std::string::npos;
    });
}

TEST(MultiPathFaultMatrix, EveryHostStepFailsSafely)
{
    const Steps steps = StepsOfTheWorkedRun();
    ASSERT_EQ(steps.entries.size() - (steps.confirmEntry - steps.firstEntry), 25u);
    ASSERT_GE(steps.requests.size(), 5u);
    for (const Fault& fault : FaultsOf(steps)) {
        SCOPED_TRACE(fault.label);
        SimBookingHarness h(FmrScenarioText() + "\n" + fault.scenario, true);
        FmrWorkedChoices(h);
        h.messenger.answers = {MessageAnswer::No};
        MultiPathRun run;
        ASSERT_NO_THROW(run = RunMultiPath(h, FmrWorkedPayments()));
        // The window's close cancels what the tool still holds.
        CancelPrivateStoredFare(h.api, h.api);
        CancelPublishedStoredFare(h.api, h.api);

        const bool completed = WasShown(h, "ALL DATA ACCEPTED");
        if (!fault.expectedMessage.empty()) {
            EXPECT_TRUE(WasShown(h, fault.expectedMessage)) << ::testing::PrintToString(h.MessageTexts());
        }
        if (!fault.mayComplete) {
            EXPECT_FALSE(completed) << ::testing::PrintToString(h.MessageTexts());
        }
        const sim::Booking& booking = h.host->GetBooking();
        if (completed) {
            EXPECT_EQ(h.StoredFareNumbers().size() - (fault.mayStayStored ? 1 : 0), 2u);
            continue;
        }
        std::vector<int> stored = h.StoredFareNumbers();
        std::erase(stored, fault.mayStayStored.value_or(-1));
        std::vector<int> receivableFares;
        for (const sim::Receivable& receivable : booking.receivables)
            receivableFares.push_back(receivable.fareNumber.value_or(0));
        EXPECT_EQ(stored, receivableFares) << ::testing::PrintToString(h.HostState());
        // What stays is the passengers already ended: each receivable and remark follows an end.
        EXPECT_LE(static_cast<int>(booking.receivables.size()), booking.endCount);
        EXPECT_FALSE(h.messenger.shown.empty());
    }
}

} // namespace
} // namespace tolvik::test
