#pragma once
// The built-in simulated Galileo host: entry point used by the program.
#include "host/HostObjects.h"
#include "sim/Booking.h"
#include "sim/Faults.h"
#include "sim/ReplyFormat.h"
#include "sim/Scenario.h"

#include <memory>
#include <string>
#include <vector>

namespace tolvik::sim {

// One simulated host: the terminal screen, the structured-data channel and the
// booking behind both. Every object the factory makes talks to the same host.
// Tests read what it received and the booking state through the accessors.
class SimulatedHost {
public:
    explicit SimulatedHost(Scenario scenario);
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    // Terminal object operations.
    void SendCommand(const std::string& text);
    int16_t GetLineCount() const;
    std::string GetLine(int16_t index) const;
    std::string FetchText() const;
    // Structured-data object operation.
    std::string SubmitRequest(const std::string& request, const std::string& header);

    // The end item of the access profile: "|" makes the host read "|" as "+",
    // the way a profile with a "standard Windows" keyboard mapping does.
    void SetEndItem(char endItem) { m_endItem = endItem; }
    // Nothing retrieved any more, as a new session of the web service finds
    // the host: "*" + the record locator opens the booking again. Stored
    // fares and what the booking was given stay in it.
    void CloseBooking() { m_booking.Release(); }

    bool TerminalCreatable() const { return m_scenario.signIn != SignInState::NoTerminal; }

    const Scenario& GetScenario() const { return m_scenario; }
    const Booking& GetBooking() const { return m_booking; }
    // Entries as received, "<FORMAT>" wrapping removed, in order (failed sends included).
    const std::vector<std::string>& ReceivedEntries() const { return m_entries; }
    // The texts handed to SendCommand, unchanged.
    const std::vector<std::string>& ReceivedCommands() const { return m_commands; }
    const std::vector<std::string>& ReceivedRequests() const { return m_requests; }
    const std::vector<std::string>& ReceivedHeaders() const { return m_headers; }
    const std::vector<StoredFare>& StoredFares() const { return m_booking.Fares(); }
    const std::vector<int>& CancelledFareNumbers() const { return m_booking.CancelledFareNumbers(); }
    // The lines of the latest reply page.
    const std::vector<std::string>& CurrentReply() const { return m_reply; }

private:
    char m_endItem = '+';
    struct Answer {
        std::vector<std::string> lines;
        bool echo = true;
    };
    bool SignedIn() const
    {
        return m_scenario.signIn == SignInState::Galileo || m_scenario.signIn == SignInState::Apollo;
    }
    // The host's handling of one entry line; a fault with a reply answers instead.
    void RunEntry(const std::string& entry, bool wrapped, const Fault* fault);
    Answer Respond(const std::string& entry, bool followsEndWarning);
    Answer Refuse(const char* text) const { return Answer{{text}, true}; }
    Answer FareQuote(const std::string& entry);
    void Show(const std::string& entry, const Answer& answer);

    Scenario m_scenario;
    Booking m_booking;
    FaultInjector m_faults;
    std::vector<std::string> m_reply;
    ReplyPages m_morePages; // the rest of the latest reply, for "MD"
    std::vector<std::string> m_entries, m_commands, m_requests, m_headers;
    // The structured-data booking block, written at the first request and again
    // when the booking is retrieved or let go.
    std::string m_pnrBlock;
    bool m_pnrBlockRetrieved = false;
};

// Loads the scenario at `path` (the built-in default scenario when `path` is
// empty) and builds the host. On failure returns nullptr and sets `error`.
std::shared_ptr<SimulatedHost> MakeSimulatedHost(const std::string& path, std::string& error);

// The same from scenario text; `sourceName` names it in error messages.
std::shared_ptr<SimulatedHost> MakeSimulatedHostFromText(const std::string& text, const std::string& sourceName,
                                                         std::string& error);

// The host as the factory of its two objects. The terminal object is not
// creatable when the scenario's sign-in state is no-terminal.
std::shared_ptr<IHostObjectFactory> AsFactory(const std::shared_ptr<SimulatedHost>& host);

} // namespace tolvik::sim
