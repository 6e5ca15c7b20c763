#pragma once
// The large booking of the benches: 99 passengers of all six types on 16
// segments, with a published and a private fare per type, and a run of the
// logic against it on the simulated host, quoted and with net prices stored.
#include "agency/AgencyAPI.h"
#include "booking/BookingRetrieval.h"
#include "confirm/ConfirmSinglePayment.h"
#include "confirm/NetPriceRows.h"
#include "host/HostConnection.h"
#include "quote/FareQuoteRun.h"
#include "sim/SimulatedHost.h"
#include "tests/support/FakeHost.h"
#include "tests/support/PassengerCodes.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace tolvik::bench {

constexpr int kPassengers = 99;
constexpr int kSegments = 16;
inline const std::array<const char*, 6> kTypes{"AD", "CH", "IN", "SC", "CD", "ZZ"};
inline const std::array<const char*, 6> kCodes{test::kAD, test::kCH, test::kIN, test::kSC, test::kCD, test::kZZ};

inline std::string LargeScenario(int passengers = kPassengers)
{
    std::string s = "[signin]\nstate = galileo\n[booking]\nrecloc = BIG001\n[surname]\nname = LEE\n";
    for (int k = 1; k <= passengers; ++k)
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

// The booking (of `passengers` passengers) opened, every passenger ticked with the type k mod 6, quoted
// privately and with net prices stored: ready for a payment Next and a confirmation.
struct LargeRun {
    test::TempFolder folder;
    std::shared_ptr<sim::SimulatedHost> host;
    std::shared_ptr<IHostObjectFactory> factory;
    test::RecordingMessenger messenger;
    AgentChoices selection;
    AgencyAPI api;
    SingleConfirmChoices choices;

    explicit LargeRun(int passengers = kPassengers)
    {
        std::string error;
        host = sim::MakeSimulatedHostFromText(LargeScenario(passengers), "bench", error);
        if (!host)
            throw std::runtime_error(error);
        factory = sim::AsFactory(host);
        api.hostFactory = factory.get();
        api.messenger = &messenger;
        api.programFolder = folder.Path();
        if (OpenHostConnection(api) != "OK" || RetrieveCurrentBooking(api, api) != "OK")
            throw std::runtime_error("booking not opened");
        for (int k = 1; k <= passengers; ++k)
            selection.names.rows.push_back({true, kCodes[static_cast<size_t>(k % 6)]});
        for (int seg = 1; seg <= kSegments; ++seg)
            selection.flights.rows.push_back({true, ""});
        selection.names.fmrNo = true;
        selection.quote.pseudo = "1A2B";
        selection.quote.ticketModifiers.platingCarrier.text = "CX";
        selection.quote.contract01 = true;
        choices = {selection, {SingleListPosition(FormOfPayment::Cash), "", ""}};

        StartToQuote(api.Work(), selection);
        const NetPriceRowsView rows = PrepareNetPriceRows(api.Work(), selection, {}).value();
        StoreNetPrices(api, api, api, rows, selection.names);
    }
    ~LargeRun() { CloseHostConnection(api); }
};

} // namespace tolvik::bench
