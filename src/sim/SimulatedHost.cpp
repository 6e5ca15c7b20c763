/*
 * Runs a simulated host whose terminal and structured-data channel share one booking. SendCommand
 * logs each command, removes the format wrapping, maps the end item to "+" and asks the fault
 * injector first. RunEntry then splits the line at end items and sends each part through Respond,
 * and Show pages the last answer onto the screen that GetLine, GetLineCount and FetchText read.
 * SubmitRequest logs the request and header, then checks faults, the application header and
 * sign-in, and rebuilds the cached booking block when needed. The wrapper objects and the factory
 * all forward to one shared host, so every object they make changes the same state.
 */
#include "sim/SimulatedHost.h"

#include "sim/ApplicationHeader.h"
#include "sim/EntryParser.h"
#include "sim/FareEngine.h"
#include "sim/HostTexts.h"
#include "sim/ReplyFormat.h"
#include "sim/WriteEntries.h"
#include "sim/XmlResponses.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace tolvik::sim {

namespace {

// The automation object's answer to a line index outside the reply.
constexpr int32_t kBadIndexError = static_cast<int32_t>(0x8002000Bu); // DISP_E_BADINDEX

bool NeedsBooking(EntryKind kind)
{
    // These entries write to the booking or read its stored fares, so Respond refuses them with
    // kNoBookingFile while the booking is not open, before any handler runs.
    return IsWriteEntry(kind) || kind == EntryKind::StoredFareDisplay || kind == EntryKind::FareCancel;
}

// Each call goes straight to the shared host, and the shared_ptr keeps that host alive as long as
// the terminal object exists.
class SimTerminal : public ITerminalObject {
public:
    explicit SimTerminal(std::shared_ptr<SimulatedHost> host) : m_host(std::move(host)) {}
    void SendCommand(const std::string& text) override { m_host->SendCommand(text); }
    int16_t GetLineCount() override { return m_host->GetLineCount(); }
    std::string GetLine(int16_t index) override { return m_host->GetLine(index); }
    std::string FetchText() override { return m_host->FetchText(); }

private:
    std::shared_ptr<SimulatedHost> m_host;
};

class SimXmlChannel : public IXmlChannelObject {
public:
    explicit SimXmlChannel(std::shared_ptr<SimulatedHost> host) : m_host(std::move(host)) {}
    std::string SubmitRequest(const std::string& request, const std::string& header) override
    {
        return m_host->SubmitRequest(request, header);
    }

private:
    std::shared_ptr<SimulatedHost> m_host;
};

// CreateTerminalObject returns nullptr when the scenario's sign-in state is NoTerminal, while a
// channel object is always made.
class SimFactory : public IHostObjectFactory {
public:
    explicit SimFactory(std::shared_ptr<SimulatedHost> host) : m_host(std::move(host)) {}
    std::unique_ptr<ITerminalObject> CreateTerminalObject() override
    {
        if (!m_host->TerminalCreatable())
            return nullptr;
        return std::make_unique<SimTerminal>(m_host);
    }
    std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override
    {
        return std::make_unique<SimXmlChannel>(m_host);
    }

private:
    std::shared_ptr<SimulatedHost> m_host;
};

} // namespace

// m_booking and m_faults are built from m_scenario, which is declared before them, so it has
// already been moved in when they are initialised.
SimulatedHost::SimulatedHost(Scenario scenario)
    : m_scenario(std::move(scenario)), m_booking(m_scenario), m_faults(m_scenario.faults)
{
    if (m_scenario.pipeEndsEntry)
        m_endItem = '|';
}

void SimulatedHost::SendCommand(const std::string& text)
{
    // Both logs are written before anything can throw, so sends that fail still show up in
    // ReceivedCommands and ReceivedEntries.
    m_commands.push_back(text);
    const bool wrapped = IsFormatWrapped(text);
    std::string entry = UnwrapFormat(text);
    // With "|" as the end item, "R.SMITH|ER" becomes "R.SMITH+ER", which RunEntry later splits
    // into two entries.
    if (m_endItem != '+')
        std::replace(entry.begin(), entry.end(), m_endItem, '+');
    m_entries.push_back(entry);
    // Entries are numbered from 1 and include unwrapped and failed ones, so the third send is
    // entry 3.
    const Fault* fault = m_faults.ForEntry(entry, static_cast<int>(m_entries.size()));
    if (fault && fault->errorNumber) {
        // Without "reached" the host never sees the entry. With it, the entry runs in full and
        // changes the booking, and the throw marked true then reports that the answer was lost.
        if (!fault->reached)
            throw HostCallError(*fault->errorNumber, fault->errorText); // the entry never reached the host
        RunEntry(entry, wrapped, nullptr);
        throw HostCallError(*fault->errorNumber, fault->errorText, true); // its answer was lost
    }
    RunEntry(entry, wrapped, fault);
}

void SimulatedHost::RunEntry(const std::string& entry, bool wrapped, const Fault* fault)
{
    // Whatever this entry is, it comes between the warning and any later "ER".
    const bool followsEndWarning = std::exchange(m_booking.endWarned, false);
    if (fault) {
        std::vector<std::string> lines;
        if (fault->echo)
            lines.push_back((">" + entry).substr(0, kScreenWidth));
        for (const std::string& line : WrapLines(fault->reply))
            lines.push_back(line);
        // The prompt is added unless the last line already is the prompt or starts with ")".
        // Clearing m_morePages means a later "MD" finds nothing to scroll.
        if (lines.empty() || (lines.back() != kPrompt && lines.back().rfind(")", 0) != 0))
            lines.push_back(kPrompt);
        m_morePages = {};
        m_reply = lines;
        return;
    }
    // Text sent without the format wrapping is only refused and never classified.
    if (!wrapped) {
        Show(entry, Refuse(kInvalidFormat));
        return;
    }
    // "MD" scrolls only as the whole line and only when signed in. Otherwise it goes to Respond
    // like any other entry.
    if (entry == "MD" && SignedIn()) {
        if (!m_morePages.HasMore()) {
            Show(entry, Answer{{kNothingToScroll}, false});
            return;
        }
        m_reply = m_morePages.Next();
        return;
    }
    // Every entry the line holds runs in turn; the screen shows the last one's answer.
    const std::vector<std::string> entries = SplitAtEndItems(entry);
    Answer answer = Respond(entries.front(), followsEndWarning);
    for (size_t i = 1; i < entries.size(); ++i)
        answer = Respond(entries[i], std::exchange(m_booking.endWarned, false));
    Show(entry, answer);
}

// The echo and the wrapped lines are cut into pages of pageLines. The first page is shown and the
// rest wait for "MD".
void SimulatedHost::Show(const std::string& entry, const Answer& answer)
{
    std::vector<std::string> content;
    if (answer.echo)
        content.push_back((">" + entry).substr(0, kScreenWidth));
    std::vector<std::string> wrapped = WrapLines(answer.lines);
    content.insert(content.end(), std::make_move_iterator(wrapped.begin()), std::make_move_iterator(wrapped.end()));
    m_morePages = ReplyPages(std::move(content), m_scenario.pageLines);
    m_reply = m_morePages.Next();
}

SimulatedHost::Answer SimulatedHost::Respond(const std::string& entry, bool followsEndWarning)
{
    // This check comes before classification, so every entry, known or not, gets the sign-in
    // prompt without an echo.
    if (!SignedIn())
        return Answer{{kSignIn}, false};
    const EntryKind kind = ClassifyEntry(entry);
    if (NeedsBooking(kind) && !m_booking.IsOpen())
        return Refuse(kNoBookingFile);
    if (IsWriteEntry(kind))
        return Answer{AnswerWriteEntry(kind, entry, m_booking, followsEndWarning), true};
    switch (kind) {
    case EntryKind::WorkAreas:
        // The record locator is passed only while the booking is open, and an empty string
        // otherwise.
        return Answer{WorkAreaBanner(m_scenario.signIn, m_booking.IsOpen() ? *m_scenario.recordLocator : ""), false};
    case EntryKind::FareQuote:
        return FareQuote(entry);
    case EntryKind::RetrieveBooking:
        // substr(1) drops the leading "*". A scenario without a booking and a different locator
        // both get the scenario's refusal text.
        if (!m_scenario.HasBooking() || entry.substr(1) != *m_scenario.recordLocator)
            return Refuse(m_scenario.unknownLocatorRefusal.c_str());
        m_booking.Retrieve();
        // The head is computed at the first retrieval or end and then reused, so later booking
        // screens keep the same head.
        if (m_booking.screenHead.empty())
            m_booking.screenHead = BookingScreenHead(m_booking);
        return Answer{BookingScreen(m_booking, m_booking.screenHead), true};
    case EntryKind::StoredFareDisplay: {
        std::optional<int> n = FareNumberAfter(entry, 3);
        const StoredFare* fare = n ? m_booking.FindFare(*n) : nullptr;
        // A missing fare number counts as an invalid format, and a number with no stored fare
        // gives kFareNotExist.
        if (!fare)
            return Refuse(n ? kFareNotExist : kInvalidFormat);
        return Answer{StoredFareScreen(*fare, m_booking), true};
    }
    case EntryKind::FareCancel: {
        std::optional<int> n = FareNumberAfter(entry, 2);
        if (!n)
            return Refuse(kInvalidFormat);
        // Both outcomes are plain messages, sent through Refuse so they carry the echo.
        return Refuse(m_booking.Cancel(*n) ? kFareCancelled : kFareNotExist);
    }
    default:
        return Refuse(kInvalidFormat);
    }
}

// Parsing and pricing can each return a refusal string in the variant. On success, the screen
// shows the copy that Store returns, i.e. the fare as the booking now holds it.
SimulatedHost::Answer SimulatedHost::FareQuote(const std::string& entry)
{
    auto parsed = ParseFareQuote(entry);
    if (auto* refusal = std::get_if<std::string>(&parsed))
        return Answer{{*refusal}, true};
    auto priced = PriceFareQuote(std::get<FareQuoteEntry>(parsed), entry, m_booking);
    if (auto* refusal = std::get_if<std::string>(&priced))
        return Answer{{*refusal}, true};
    const StoredFare& stored = m_booking.Store(std::move(std::get<StoredFare>(priced)));
    return Answer{FareQuoteScreen(stored), true};
}

int16_t SimulatedHost::GetLineCount() const
{
    return static_cast<int16_t>(m_reply.size());
}

std::string SimulatedHost::GetLine(int16_t index) const
{
    // Indexes are 0-based over the current page only. Any index outside it throws the bad-index
    // error.
    if (index < 0 || static_cast<size_t>(index) >= m_reply.size())
        throw HostCallError(kBadIndexError, "Invalid index");
    return m_reply[static_cast<size_t>(index)];
}

std::string SimulatedHost::FetchText() const
{
    std::string text;
    // Every line ends in "\n", so an empty reply gives an empty string.
    for (const std::string& line : m_reply)
        text += line + "\n";
    return text;
}

std::string SimulatedHost::SubmitRequest(const std::string& request, const std::string& header)
{
    m_requests.push_back(request);
    m_headers.push_back(header);
    XmlRequest parsed = ParseXmlRequest(request);
    // Faults are checked before the header and sign-in checks, so they fire even on an
    // unauthorised header. Requests are numbered from 1 in the order received.
    if (const Fault* fault = m_faults.ForRequest(RequestKindName(parsed.kind), static_cast<int>(m_requests.size()))) {
        if (fault->errorNumber)
            throw HostCallError(*fault->errorNumber, fault->errorText);
        // A fault without an error number answers with its replacement response text.
        return *fault->response;
    }
    if (!ApplicationHeaderAccepted(header, m_scenario.vendorId, m_scenario.sourceId))
        return TransactionErrorResponse(parsed, "XMLSELECT", kApplicationNotAuthorized);
    if (!SignedIn())
        return TransactionErrorResponse(parsed, "HOST", kSignIn);
    const bool retrieved = !m_booking.NotRetrieved();
    // The block is rebuilt only when none exists yet or the retrieved state has changed since it
    // was built. Other booking changes in between leave the cached block as it was.
    if ((m_pnrBlock.empty() || m_pnrBlockRetrieved != retrieved)
        && (parsed.kind == RequestKind::CurrentPnr || parsed.kind == RequestKind::FareList
            || parsed.kind == RequestKind::FareDisplay)) {
        m_pnrBlock = PnrBlock(m_booking);
        m_pnrBlockRetrieved = retrieved;
    }
    switch (parsed.kind) {
    case RequestKind::CurrentPnr:
        return CurrentPnrResponse(parsed, m_pnrBlock);
    case RequestKind::FareList:
        return FareListResponse(parsed, m_booking, m_pnrBlock);
    case RequestKind::FareDisplay:
        return FareDisplayResponse(parsed, m_booking, m_pnrBlock);
    case RequestKind::Malformed:
        return TransactionErrorResponse(parsed, "XMLSELECT", "INVALID REQUEST DOCUMENT");
    default:
        return TransactionErrorResponse(parsed, "XMLSELECT", "UNKNOWN REQUEST");
    }
}

// Parse errors arrive through `error`. Exceptions from parsing or from building the host become a
// message prefixed with the source name. Either way the function returns nullptr.
std::shared_ptr<SimulatedHost> MakeSimulatedHostFromText(const std::string& text, const std::string& sourceName,
                                                         std::string& error)
{
    try {
        std::optional<Scenario> scenario = ParseScenario(text, sourceName, error);
        if (!scenario)
            return nullptr;
        return std::make_shared<SimulatedHost>(std::move(*scenario));
    } catch (const std::exception& e) {
        error = sourceName + ": " + e.what();
        return nullptr;
    }
}

std::shared_ptr<SimulatedHost> MakeSimulatedHost(const std::string& path, std::string& error)
{
    // An empty path loads the built-in default scenario. A file is read in binary, so its bytes
    // reach the parser unchanged.
    if (path.empty())
        return MakeSimulatedHostFromText(DefaultScenarioText(), "built-in default scenario", error);
    std::string text;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "Cannot open scenario file '" + path + "'";
            return nullptr;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    } catch (const std::exception& e) {
        error = "Cannot read scenario file '" + path + "': " + e.what();
        return nullptr;
    }
    return MakeSimulatedHostFromText(text, path, error);
}

std::shared_ptr<IHostObjectFactory> AsFactory(const std::shared_ptr<SimulatedHost>& host)
{
    // A null host gives a null factory.
    if (!host)
        return nullptr;
    return std::make_shared<SimFactory>(host);
}

} // namespace tolvik::sim
