#pragma once
// An AgencyAPI signed in to the simulated host with its booking retrieved,
// and the agent's choices set directly: the ground of the confirmation tests.
#include "agency/AgencyAPI.h"
#include "booking/BookingRetrieval.h"
#include "host/HostConnection.h"
#include "sim/HostStateDump.h"
#include "sim/SimulatedHost.h"
#include "tests/support/FakeHost.h"
#include "tests/support/PassengerCodes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WholeBookingChoices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tolvik::test {

class SimBookingHarness {
public:
    // The default scenario followed by `extra` (sections of its own, e.g. faults),
    // or `scenario` in full when `replace` is set.
    explicit SimBookingHarness(const std::string& extra = "", bool replace = false)
    {
        std::string error;
        host = sim::MakeSimulatedHostFromText(replace ? extra : sim::DefaultScenarioText() + "\n" + extra, "test",
                                              error);
        if (!host)
            throw std::runtime_error("scenario: " + error);
        factory = sim::AsFactory(host);
        api.hostFactory = factory.get();
        api.messenger = &messenger;
        api.programFolder = folder.Path();
        if (OpenHostConnection(api) != "OK" || RetrieveCurrentBooking(api, api) != "OK")
            throw std::runtime_error("the simulated booking could not be opened");
        selection = WholeBookingChoices(api);
    }
    ~SimBookingHarness() { CloseHostConnection(api); }

    void SetType(int position, const char* code)
    {
        selection.names.rows.at(static_cast<size_t>(position - 1)).passengerCode = code;
    }

    // Entries the host received from `from` on.
    std::vector<std::string> EntriesFrom(size_t from) const
    {
        const auto& all = host->ReceivedEntries();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    size_t EntryCount() const { return host->ReceivedEntries().size(); }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : messenger.shown)
            texts.push_back(box.text);
        return texts;
    }
    std::vector<std::string> HostState() const { return sim::DescribeHostState(*host); }
    std::vector<int> StoredFareNumbers() const
    {
        std::vector<int> numbers;
        for (const auto& fare : host->StoredFares())
            numbers.push_back(fare.number);
        return numbers;
    }

    TempFolder folder;
    std::shared_ptr<sim::SimulatedHost> host;
    std::shared_ptr<IHostObjectFactory> factory;
    RecordingMessenger messenger;
    AgentChoices selection;
    AgencyAPI api;
};

} // namespace tolvik::test
