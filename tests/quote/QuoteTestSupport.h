/*
 * Supplies a test harness that wires an AgencyAPI to a recording messenger, a scripted terminal
 * and a scripted XML channel. It also adds helpers that append passenger and flight rows together
 * with their matching AgentChoices rows. The api owns the terminal and channel through unique_ptr,
 * while the harness keeps raw pointers to them for scripting and inspection. ScriptedTerminal and
 * ScriptedChannel throw HostCallError failures on demand and otherwise defer to the fakes.
 */
#pragma once
// A booking, its three tabs and a scripted host for the quote tests.
#include "agency/AgencyAPI.h"
#include "tests/support/FakeHost.h"
#include "tests/support/PassengerCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolvik::test {

// FakeTerminal that can fail chosen entries or line reads and notes what was
// last sent when FetchText is called.
class ScriptedTerminal : public FakeTerminal {
public:
    // Keyed by the entry with its FORMAT wrapper removed.
    std::map<std::string, HostCallError> failOn; // unwrapped entry -> error of its send
    bool failGetLine = false;
    std::vector<std::string> fetchTextAfter;

    void SendCommand(const std::string& text) override
    {
        // Drops the 8-character opening tag and the 9-character closing tag, so
        // "<FORMAT>FQP1</FORMAT>" yields "FQP1". This relies on the wrapper always being present.
        const std::string entry = text.substr(8, text.size() - 17); // inside <FORMAT>..</FORMAT>
        if (auto it = failOn.find(entry); it != failOn.end())
            throw it->second;
        FakeTerminal::SendCommand(text);
    }
    std::string GetLine(int16_t index) override
    {
        if (failGetLine)
            throw HostCallError(-2147417848, "The object invoked has disconnected from its clients.");
        return FakeTerminal::GetLine(index);
    }
    std::string FetchText() override
    {
        // Records the last sent entry, or an empty string if none, so tests can see which entry
        // each fetch followed.
        fetchTextAfter.push_back(sent.empty() ? "" : sent.back());
        return FakeTerminal::FetchText();
    }
};

class ScriptedChannel : public FakeXmlChannel {
public:
    bool fail = false;
    int failNext = 0;                                       // the next n requests fail
    std::function<std::string(const std::string&)> handler; // when set, answers every request
    std::string SubmitRequest(const std::string& request, const std::string& header) override
    {
        // failNext is checked before fail and handler. The requests it fails are still recorded in
        // requests, but their headers are not.
        if (failNext > 0) {
            --failNext;
            requests.push_back(request);
            throw HostCallError(-2147467259, "Unspecified error");
        }
        // Unlike failNext, fail throws without recording the request.
        if (fail)
            throw HostCallError(-2147467259, "Unspecified error");
        if (handler) {
            requests.push_back(request);
            headers.push_back(header);
            return handler(request);
        }
        return FakeXmlChannel::SubmitRequest(request, header);
    }
};

struct QuoteHarness {
    RecordingMessenger messenger;
    AgentChoices selection;
    AgencyAPI api;
    ScriptedTerminal* terminal = nullptr;
    ScriptedChannel* channel = nullptr;

    QuoteHarness()
    {
        api.messenger = &messenger;
        auto ownedTerminal = std::make_unique<ScriptedTerminal>();
        auto ownedChannel = std::make_unique<ScriptedChannel>();
        // The pointers are taken before the moves so tests can script the fakes after api takes
        // ownership. They stay valid as long as api holds the objects.
        terminal = ownedTerminal.get();
        channel = ownedChannel.get();
        api.objTerminal = std::move(ownedTerminal);
        api.objXmlChannel = std::move(ownedChannel);
        api.strApplicationHeader = "<Application><VendorId>VIVO</VendorId></Application>";
        api.arrNames.Reset(1);
        api.arrFlights.Reset(1);
    }

    // A passenger row with the values retrieval gives it, and its Names list row.
    int AddPassenger(const std::string& absNameNum, const std::string& code = kAD, bool ticked = true)
    {
        const int row = api.arrNames.AddRow();
        api.arrNames.at(1, row) = "FIRST" + absNameNum;
        api.arrNames.at(2, row) = "LAST";
        api.arrNames.at(3, row) = absNameNum;
        api.arrNames.at(5, row) = "NOT FINISHED";
        // Columns 6 to 12, 14 and 18 to 23 start as UNKNOWN; column 13 is RESERVED and column 4 is
        // left unset.
        for (int column : {6, 7, 8, 9, 10, 11, 12, 14, 18, 19, 20, 21, 22, 23})
            api.arrNames.at(column, row) = "UNKNOWN";
        api.arrNames.at(13, row) = "RESERVED";
        // Names rows and selection rows are appended in the same order, so each choice lines up
        // with its passenger row.
        selection.names.rows.push_back({ticked, code});
        return row;
    }

    int AddSegment(const std::string& segNum, const std::string& fareBasis = "", bool ticked = true)
    {
        const int row = api.arrFlights.AddRow();
        api.arrFlights.at(1, row) = segNum;
        api.arrFlights.at(2, row) = "CX";
        // An empty fareBasis leaves the segment without one, like segment 1 in the standard
        // booking.
        selection.flights.rows.push_back({ticked, fareBasis});
        return row;
    }

    // Three passengers 1 AD, 2 CH, 3 AD; segments 1 and 2 (YEE6M); CX; 1A2B; Selling (:P).
    void StandardBooking()
    {
        AddPassenger("1", kAD);
        AddPassenger("2", kCH);
        AddPassenger("3", kAD);
        AddSegment("1");
        AddSegment("2", "YEE6M");
        selection.quote.ticketModifiers.platingCarrier.text = "CX";
        selection.quote.pseudo = "1A2B";
        selection.quote.contract02 = true;
        selection.names.fmrNo = true;
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : messenger.shown)
            texts.push_back(box.text);
        return texts;
    }
};

// Tests derive from this so harness members such as api and selection are reachable unqualified.
class QuoteTest : public ::testing::Test, public QuoteHarness {};

// The list of stored fares (display action I) holding these fare numbers.
inline std::string StoredFareList(const std::vector<std::string>& fareNums)
{
    // {"1","2"} gives one FareInfo per number inside FareRedisplay, in the order given. An empty
    // vector gives an empty FareRedisplay.
    std::string xml = "<AgencyPNRBFDisplay_7_0><FareRedisplay>";
    for (const auto& n : fareNums)
        xml += "<FareInfo><FareNumInfo><FareNum>" + n + "</FareNum></FareNumInfo></FareInfo>";
    return xml + "</FareRedisplay></AgencyPNRBFDisplay_7_0>";
}

} // namespace tolvik::test
