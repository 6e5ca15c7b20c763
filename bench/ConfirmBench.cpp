// The single-payment confirmation against the simulated host on a large
// booking: 99 passengers of all six types on 16 segments. Reports the time
// per host entry (tool and simulated host together, so an upper bound of
// the tool's own cost).
#include "booking/BookingRetrieval.h"
#include "confirm/ConfirmSinglePayment.h"
#include "confirm/NetPriceEntry.h"
#include "confirm/SinglePaymentEntry.h"
#include "host/HostConnection.h"
#include "quote/FareQuoteRun.h"
#include "sim/SimulatedHost.h"
#include "tests/support/FakeHost.h"
#include "tests/support/PassengerCodes.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

using namespace tolvik;

constexpr int kPassengers = 99;
constexpr int kSegments = 16;
const std::array<const char*, 6> kTypes{"AD", "CH", "IN", "SC", "CD", "ZZ"};
const std::array<const char*, 6> kCodes{test::kAD, test::kCH, test::kIN, test::kSC, test::kCD, test::kZZ};

std::string LargeScenario()
{
    std::string s = "[signin]\nstate = galileo\n[booking]\nrecloc = BIG001\n[surname]\nname = LEE\n";
    for (int k = 1; k <= kPassengers; ++k)
        s += "[passenger]\nabsnamenum = " + std::to_string(k) + "\nfname = PASSENGER " + std::to_string(k) + " MR\n";
    for (int seg = 1; seg <= kSegments; ++seg)
        s += "[segment]\nsegnum = " + std::to_string(seg) + "\nairv = CX\nfltnum = " + std::to_string(200 + seg)
             + "\nbic = Y\ndt = 202611" + (seg < 10 ? "0" : "") + std::to_string(seg)
             + "\nstartairp = HKG\nendairp = LHR\nstatus = HK\nstarttm = 1000\nendtm = 1800\n";
    for (const char* kind : {"published", "private"})
        for (const char* type : kTypes) {
            s += std::string("[fare]\nkind = ") + kind + "\ntype = " + type + "\ncarrier = CX\n";
            if (std::string(kind) == "private")
                s += "pseudo = 1A2B\n";
            s += "currency = HKD\ndecimals = 0\nfare = 4000\ntax = HK 120\nconstruction = HKG CX LON 257.07YRT "
                 "NUC514.14END "
                 "ROE7.780000\nfic = YRT\n";
        }
    return s;
}

struct LargeRun {
    test::TempFolder folder;
    std::shared_ptr<sim::SimulatedHost> host;
    std::shared_ptr<IHostObjectFactory> factory;
    test::RecordingMessenger messenger;
    AgentChoices selection;
    AgencyAPI api;
    SingleConfirmChoices choices;

    LargeRun()
    {
        std::string error;
        host = sim::MakeSimulatedHostFromText(LargeScenario(), "bench", error);
        if (!host)
            throw std::runtime_error(error);
        factory = sim::AsFactory(host);
        api.hostFactory = factory.get();
        api.messenger = &messenger;
        api.programFolder = folder.Path();
        if (OpenHostConnection(api) != "OK" || RetrieveCurrentBooking(api) != "OK")
            throw std::runtime_error("booking not opened");
        for (int k = 1; k <= kPassengers; ++k)
            selection.names.rows.push_back({true, kCodes[static_cast<size_t>(k % 6)]});
        for (int seg = 1; seg <= kSegments; ++seg)
            selection.flights.rows.push_back({true, ""});
        selection.names.fmrNo = true;
        selection.quote.pseudo = "1A2B";
        selection.quote.ticketModifiers.platingCarrier.text = "CX";
        selection.quote.contract01 = true;
        choices = {selection, {SingleListPosition(FormOfPayment::Cash), "", ""}};

        StartToQuote(api, selection);
        NetPriceRowsView rows = PrepareNetPriceRows(api, selection, {});
        StoreNetPrices(api, rows, selection.names);
    }
    ~LargeRun() { CloseHostConnection(api); }
};

void BM_ConfirmSinglePayment(benchmark::State& state)
{
    LargeRun run;
    size_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.messenger.answers = {MessageAnswer::No};
        SinglePaymentNext(run.api, run.choices, run.choices.payment);
        const size_t before = run.host->ReceivedEntries().size();
        state.ResumeTiming();
        if (ConfirmSinglePaymentClick(run.api, run.choices) == ConfirmOutcome::Failed)
            state.SkipWithError("the confirmation failed");
        state.PauseTiming();
        entries += run.host->ReceivedEntries().size() - before;
        // Keep the booking the same size for every round.
        std::vector<int> stored;
        for (const auto& fare : run.host->StoredFares())
            stored.push_back(fare.number);
        for (int number : stored)
            run.host->SendCommand("<FORMAT>FX" + std::to_string(number) + "</FORMAT>");
        state.ResumeTiming();
    }
    state.counters["entries_per_run"] = benchmark::Counter(static_cast<double>(entries)
                                                           / static_cast<double>(state.iterations()));
    state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(entries),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConfirmSinglePayment)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
