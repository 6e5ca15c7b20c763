// The quote builder and the two stored quote readers on a large booking:
// 99 passengers of all six types, 16 segments.
#include "agency/AgencyAPI.h"
#include "quote/FareQuoteCommand.h"
#include "quote/PassengerTypeQuotes.h"
#include "quote/StoredQuoteReader.h"
#include "tests/support/PassengerCodes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace tolvik;

// The booking's size: 99 name rows and 16 flight rows, matched by the applies-to lists and segment
// entries that StoredFareXml writes.
constexpr int kPassengers = 99;
constexpr int kSegments = 16;
// Indexed by k mod 6, so passenger 1 takes kCodes[1] and passenger 6 takes kCodes[0], which are
// the same positions that StoredFareXml gives key (k mod 6) + 1.
const std::array<const char*, 6> kCodes{test::kAD, test::kCH, test::kIN, test::kSC, test::kCD, test::kZZ};

// It answers every request with the same canned reply and ignores both arguments, so every read in
// these benches parses one stored fare.
class Channel : public IXmlChannelObject {
public:
    std::string response;
    std::string SubmitRequest(const std::string&, const std::string&) override { return response; }
};

// A stored fare with one entry per passenger type; passenger k has type k mod 6.
std::string StoredFareXml()
{
    std::string xml = "<AgencyPNRBFDisplay_7_0><DocProdDisplayStoredQuote>";
    // Each key's amounts carry the key as a last digit, so the six types differ. For example, key
    // 3 gives BaseFareAmt 123453 and TotAmt 150003.
    for (int type = 1; type <= 6; ++type) {
        const std::string key = std::to_string(type);
        xml += "<GenQuoteDetails><BaseFareCurrency>GBP</BaseFareCurrency><BaseDecPos>2</BaseDecPos>"
               "<BaseFareAmt>12345"
               + key + "</BaseFareAmt><TotAmt>15000" + key
               + "</TotAmt>"
                 "<EquivAmt>962"
               + key
               + "</EquivAmt><EquivDecPos>0</EquivDecPos><EquivCurrency>HKD</EquivCurrency>"
                 "<UniqueKey>"
               + key + "</UniqueKey></GenQuoteDetails>";
    }
    // Passenger k is listed under key (k mod 6) + 1. Since 99 = 6 × 16 + 3, keys 2 to 4 get 17
    // passengers and keys 1, 5 and 6 get 16.
    for (int type = 1; type <= 6; ++type) {
        xml += "<AgntEnteredPsgrDescInfo><UniqueKey>" + std::to_string(type) + "</UniqueKey><ApplesToAry>";
        for (int k = 1; k <= kPassengers; ++k)
            if (k % 6 == type - 1)
                xml += "<AppliesTo><AbsNameNum>" + std::to_string(k) + "</AbsNameNum></AppliesTo>";
        xml += "</ApplesToAry></AgntEnteredPsgrDescInfo>";
    }
    for (int type = 1; type <= 6; ++type)
        xml +=
            "<FareConstruction><UniqueKey>" + std::to_string(type)
            + "</UniqueKey><FareConstructText>HKG CX LON 1234.50NUC END ROE7.8</FareConstructText></FareConstruction>";
    // Six keys times 16 segments gives 96 SegRelatedInfo entries.
    for (int type = 1; type <= 6; ++type)
        for (int s = 1; s <= kSegments; ++s)
            xml += "<SegRelatedInfo><UniqueKey>" + std::to_string(type) + "</UniqueKey><RelSegNum>" + std::to_string(s)
                   + "</RelSegNum><FIC>YLOW</FIC></SegRelatedInfo>";
    return xml + "</DocProdDisplayStoredQuote></AgencyPNRBFDisplay_7_0>";
}

struct LargeBooking {
    AgentChoices selection;
    Channel* channel = nullptr;
    AgencyAPI api;

    LargeBooking()
    {
        // The raw pointer keeps access to the channel after ownership moves into api.
        auto owned = std::make_unique<Channel>();
        channel = owned.get();
        channel->response = StoredFareXml();
        api.objXmlChannel = std::move(owned);
        api.arrNames.Reset(1);
        api.arrFlights.Reset(1);
        for (int k = 1; k <= kPassengers; ++k) {
            const int row = api.arrNames.AddRow();
            api.arrNames.at(3, row) = std::to_string(k);
            // Every passenger row starts with "UNKNOWN" in columns 6 to 23.
            for (int column = 6; column <= 23; ++column)
                api.arrNames.at(column, row) = "UNKNOWN";
            selection.names.rows.push_back({true, kCodes[static_cast<size_t>(k % 6)]});
        }
        selection.names.scnn = "65";
        for (int s = 1; s <= kSegments; ++s) {
            api.arrFlights.at(1, api.arrFlights.AddRow()) = std::to_string(s);
            // Odd segments carry "YEE6M" and even ones an empty string.
            selection.flights.rows.push_back({true, s % 2 ? "YEE6M" : ""});
        }
        selection.quote.ticketModifiers.platingCarrier.text = "CX";
        selection.quote.pseudo = "1A2B";
        selection.quote.account = "ABCD";
        selection.quote.contract02 = true;
        selection.quote.quoteInUsd = 1;
        selection.quote.quoteInUsdPrivate = 1;
        api.strPrivateFareNum = "12";
        api.strPublishedFareNum = "13";
    }
};

void BM_FormatFareQuoteCommand(benchmark::State& state)
{
    LargeBooking booking;
    // DoNotOptimize keeps the built command from being dropped as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FormatFareQuoteCommand(booking.api, booking.api, booking.api, booking.selection, "Published", ""));
}
BENCHMARK(BM_FormatFareQuoteCommand);

void BM_ReadPrivateStoredQuote(benchmark::State& state)
{
    LargeBooking booking;
    // Each iteration reads into the same booking, whose state carries over from the previous
    // round.
    for (auto _ : state)
        ReadPrivateStoredQuote(booking.api.Work(), booking.selection);
    // The check runs after the timed loop, so it costs nothing in the timing. If the reader did
    // not fill the row, the result is marked with an error instead of being reported as a plain
    // time.
    if (booking.api.arrNames.at(20, 2) != "2")
        state.SkipWithError("private quote not spread over the passengers");
}
BENCHMARK(BM_ReadPrivateStoredQuote);

void BM_ReadPublishedStoredQuote(benchmark::State& state)
{
    LargeBooking booking;
    // This runs once, outside the timing, because the published reader relies on the keys the
    // private read stores on each passenger.
    ReadPrivateStoredQuote(booking.api.Work(), booking.selection); // keys for the fare construction
    for (auto _ : state)
        ReadPublishedStoredQuote(booking.api.Work(), booking.selection);
    if (booking.api.arrNames.at(17, 2).empty())
        state.SkipWithError("fare construction not spread over the passengers");
}
BENCHMARK(BM_ReadPublishedStoredQuote);

void BM_GetConfirmTypeQuotesWithSegments(benchmark::State& state)
{
    LargeBooking booking;
    // GetConfirmTypeQuotes works from what the private read stored, so that read runs first,
    // outside the timing.
    ReadPrivateStoredQuote(booking.api.Work(), booking.selection);
    for (auto _ : state) {
        // A fresh list each round, so ReadSegmentFareInfo fills an empty list every time.
        PassengerTypeQuoteList list = GetConfirmTypeQuotes(booking.api, booking.api, booking.api, booking.selection);
        ReadSegmentFareInfo(booking.api.Work(), booking.selection, list);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_GetConfirmTypeQuotesWithSegments);

} // namespace

// Supplies main, which runs the benchmarks registered above.
BENCHMARK_MAIN();
