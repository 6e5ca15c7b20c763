// The single-payment confirmation against the simulated host on a large
// booking: 99 passengers of all six types on 16 segments. Reports the time
// per host entry (tool and simulated host together, so an upper bound of
// the tool's own cost). Beside it the simulated host alone, per entry, in a
// booking holding 1 and 99 stored fares.
#include "bench/LargeBooking.h"
#include "confirm/SinglePaymentStep.h"
#include "sim/SimulatedHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tolvik;
using bench::LargeRun;

// The simulated host numbers stored fares on through the run and takes a fare
// number of at most three digits after "TMU"; a booking in real use never holds
// that many. The bench starts a fresh booking (outside the timing) before a
// round could reach that far.
constexpr int kHighestModifiableFare = 999;

void ConfirmRounds(benchmark::State& state, int passengers)
{
    auto run = std::make_unique<LargeRun>(passengers);
    size_t entries = 0;
    int roundSpan = 0; // the most fare numbers one round used
    for (auto _ : state) {
        state.PauseTiming();
        if (run->host->GetBooking().LastFareNumber() + 2 * roundSpan > kHighestModifiableFare)
            run = std::make_unique<LargeRun>(passengers);
        const int firstNumber = run->host->GetBooking().LastFareNumber();
        run->messenger.answers = {MessageAnswer::No};
        SinglePaymentNext(run->api.Work(), run->choices, run->choices.payment);
        const size_t before = run->host->ReceivedEntries().size();
        state.ResumeTiming();
        if (ConfirmSinglePaymentClick(run->api.Work(), run->choices) == ConfirmOutcome::Failed) {
            state.SkipWithError("the confirmation failed");
            break; // the timer stays as it is: no Pause after an error
        }
        state.PauseTiming();
        entries += run->host->ReceivedEntries().size() - before;
        roundSpan = std::max(roundSpan, run->host->GetBooking().LastFareNumber() - firstNumber);
        // Keep the booking the same size for every round.
        std::vector<int> stored;
        for (const auto& fare : run->host->StoredFares())
            stored.push_back(fare.number);
        for (int number : stored)
            run->host->SendCommand("<FORMAT>FX" + std::to_string(number) + "</FORMAT>");
        state.ResumeTiming();
    }
    state.counters["entries_per_run"] = benchmark::Counter(static_cast<double>(entries)
                                                           / static_cast<double>(state.iterations()));
    state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(entries),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_ConfirmSinglePayment(benchmark::State& state)
{
    ConfirmRounds(state, bench::kPassengers);
}
BENCHMARK(BM_ConfirmSinglePayment)->Unit(benchmark::kMillisecond);

// Enough rounds on a small booking for the fare numbers to pass 999: the
// bench goes on on a fresh booking (a ctest runs it).
void BM_ConfirmPastFare999(benchmark::State& state)
{
    ConfirmRounds(state, 6);
}
BENCHMARK(BM_ConfirmPastFare999)->Iterations(200)->Unit(benchmark::kMillisecond);

// The simulated host alone, on the entries and requests one passenger of the
// multi-payment confirmation brings, in a booking that already holds
// `range(0)` stored fares: its cost per entry should not grow with them.
void BM_SimulatedHostPerEntry(benchmark::State& state)
{
    std::shared_ptr<sim::SimulatedHost> host;
    const auto send = [&](const std::string& entry) { host->SendCommand("<FORMAT>" + entry + "</FORMAT>"); };
    const std::string fareList = "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>I</Action>"
                                 "</DisplayAction></FareRedisplayMods></AgencyPNRBFDisplay_7_0>";
    const std::string quote = "FQP1/CCX-PRI*1A2B:C/S1.2";
    // A fresh host, holding the stored fares, before the fare numbers pass what "TMU" takes.
    const auto freshHost = [&] {
        std::string error;
        host = sim::MakeSimulatedHostFromText(bench::LargeScenario(), "bench", error);
        if (!host)
            throw std::runtime_error(error);
        for (int k = 0; k < state.range(0); ++k)
            send(quote);
    };
    freshHost();
    size_t entries = 0;
    for (auto _ : state) {
        if (host->GetBooking().LastFareNumber() >= kHighestModifiableFare) {
            state.PauseTiming();
            freshHost();
            state.ResumeTiming();
        }
        const size_t before = host->ReceivedEntries().size();
        send(quote);
        benchmark::DoNotOptimize(host->SubmitRequest(fareList, ""));
        const std::string n = std::to_string(host->GetBooking().LastFareNumber());
        for (const std::string& entry :
             {"TMU" + n + "Z0/NFHKD3500/CD-/VC-", "*FB" + n, std::string("FBUFARE/HKD4000+TTL/+FC/HKG CX LON"),
              std::string("FBFALL"), std::string("R.P+ER"), std::string("ER"), "TMU" + n + "FMR",
              std::string("*MR TOTAL AMOUNT RECEIVABLE HKD4120/F;S4120"), std::string("NP.PSGR 1: CASH"),
              std::string("R.P+ER"), "FX" + n})
            send(entry);
        entries += host->ReceivedEntries().size() - before + 1; // and the request
    }
    state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(entries),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulatedHostPerEntry)->Arg(1)->Arg(99)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
