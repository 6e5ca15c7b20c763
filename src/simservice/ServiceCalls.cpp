/*
 * Answers the simulated host service's SOAP calls, with faults that can be injected per call.
 * Answer parses the body and asks FaultFor whether a configured fault applies. Such a fault can
 * answer at once, delay or drop the reply, or expire the caller's token before the call runs. Run
 * then dispatches on the method. BeginSession hands out a token, and every other method needs a
 * live token whose idle time is reset on each use. Terminal entries go through the host's command
 * path and come back as screen text, while any other method is passed to the host as an XML
 * request. The token map, the fault counters and the session counts persist across calls.
 */
#include "simservice/ServiceCalls.h"

#include "xmlselect/ScreenText.h"
#include "xmlselect/SoapMessages.h"

#include <chrono>
#include <sstream>

namespace tolvik::simservice {

namespace soap = xmlselect::soap;

namespace {

int64_t Now()
{
    // Milliseconds since the epoch from the system clock. It is used both for token names and for
    // idle timestamps, so a clock change shifts idle times.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Accepts only text that stoi consumes entirely: "12" passes, while "12x" fails. Empty or
// out-of-range text throws and gives false. On "12x", value is still set to 12 before false is
// returned.
bool ToInt(const std::string& text, int& value)
{
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace
// Settings are comma-separated name=value pairs. For example, "kind=delay,method=X,delay=250"
// gives a Delay fault of 250 ms. A part without "=" gets an empty value, and a later setting
// overwrites an earlier one.
bool ParseHttpFault(const std::string& text, HttpFault& fault, std::string& error)
{
    fault = HttpFault{};
    bool haveKind = false;
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const std::size_t equals = part.find('=');
        const std::string name = part.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : part.substr(equals + 1);
        if (name == "kind") {
            static const std::map<std::string, HttpFault::Kind> kinds = {{"status500", HttpFault::Kind::Status500},
                                                                         {"soapfault", HttpFault::Kind::SoapFault},
                                                                         {"delay", HttpFault::Kind::Delay},
                                                                         {"drop", HttpFault::Kind::Drop},
                                                                         {"dropafter", HttpFault::Kind::DropAfter},
                                                                         {"notxml", HttpFault::Kind::NotXml},
                                                                         {"expiretoken", HttpFault::Kind::ExpireToken}};
            // The kind text must match a key exactly, including case.
            const auto found = kinds.find(value);
            if (found == kinds.end()) {
                error = "unknown fault kind \"" + value + "\"";
                return false;
            }
            fault.kind = found->second;
            haveKind = true;
        } else if (name == "method") {
            fault.method = value;
        } else if (name == "match") {
            fault.match = value;
        } else if (name == "text") {
            fault.text = value;
        } else if (name == "skip" || name == "times" || name == "delay") {
            int number = 0;
            if (!ToInt(value, number)) {
                error = name + " needs a whole number";
                return false;
            }
            (name == "skip" ? fault.skip : name == "times" ? fault.times : fault.delayMs) = number;
        } else {
            error = "unknown fault setting \"" + name + "\"";
            return false;
        }
    }
    // error is written only when kind is missing. On success it is left as it was.
    if (!haveKind)
        error = "a fault needs kind=...";
    return haveKind;
}

ServiceCalls::ServiceCalls(std::shared_ptr<sim::SimulatedHost> host, int tokenIdleSeconds, ScreenStyle screenStyle,
                           bool sessionsFindBookingOpen)
    : m_host(std::move(host)),
      m_tokenIdleSeconds(tokenIdleSeconds),
      m_screenStyle(screenStyle),
      m_sessionsFindBookingOpen(sessionsFindBookingOpen)
{
}

void ServiceCalls::AddFault(const HttpFault& fault)
{
    // The three vectors grow together, so index i in the counters always belongs to m_faults[i].
    m_faults.push_back(fault);
    m_faultMatches.push_back(0);
    m_faultFired.push_back(0);
}

// Each fault that fits the call has its match count raised past skip, even after another fault has
// been chosen. Only the first eligible fault in insertion order fires. A negative times never
// limits firing. For example, with skip=1 and times=2, the first fitting call passes, the second
// and third fire, and later ones pass.
const HttpFault* ServiceCalls::FaultFor(const std::string& method, const std::string& subject)
{
    const HttpFault* chosen = nullptr;
    for (std::size_t i = 0; i < m_faults.size(); ++i) {
        const HttpFault& fault = m_faults[i];
        if (!fault.method.empty() && fault.method != method)
            continue;
        // For terminal entries, match must be a prefix of the entry. For other methods, it may
        // appear anywhere in the subject. An empty match fits every call.
        const bool hits = fault.match.empty()
                          || (method == soap::kSubmitTerminalTransaction
                                  ? subject.starts_with(fault.match)
                                  : subject.find(fault.match) != std::string::npos);
        if (!hits)
            continue;
        if (++m_faultMatches[i] <= fault.skip)
            continue;
        if (chosen || (fault.times >= 0 && m_faultFired[i] >= fault.times))
            continue;
        ++m_faultFired[i];
        chosen = &fault;
    }
    return chosen;
}

ServiceReply ServiceCalls::Answer(const std::string& body)
{
    const soap::Call call = soap::ParseCall(body);
    if (call.method.empty())
        return {500, soap::BuildFault("soap:Client", "The request was not understood: " + call.problem)};

    int delayMs = 0;
    bool drop = false;
    // The subject is the XML request for SubmitXmlOnSession and the terminal entry for every other
    // method.
    const std::string subject = call.method == soap::kSubmitXmlOnSession ? call.request : call.entry;
    if (const HttpFault* fault = FaultFor(call.method, subject)) {
        switch (fault->kind) {
        // These four kinds answer without running the call, so neither the host nor the token's
        // idle time is touched. DropAfter, Delay and ExpireToken let the call run.
        case HttpFault::Kind::Status500:
            return {500, "Internal Server Error", "text/plain"};
        case HttpFault::Kind::SoapFault:
            return {500, soap::BuildFault("soap:Server", fault->text)};
        case HttpFault::Kind::NotXml:
            return {200, "<html><body>Service Unavailable</body></html>", "text/html"};
        case HttpFault::Kind::Drop: {
            ServiceReply dropped;
            dropped.drop = true;
            return dropped;
        }
        case HttpFault::Kind::DropAfter:
            drop = true;
            break;
        case HttpFault::Kind::Delay:
            delayMs = fault->delayMs;
            break;
        case HttpFault::Kind::ExpireToken:
            // The token is removed first, so unless the call is BeginSession, Run answers this
            // very call with the expired-token fault.
            m_tokens.erase(call.token);
            break;
        }
    }

    ServiceReply reply = Run(call);
    reply.delayMs = delayMs;
    reply.drop = drop;
    return reply;
}

ServiceReply ServiceCalls::Run(const soap::Call& call)
{
    if (call.method == soap::kBeginSession) {
        // The running count keeps two tokens from the same millisecond apart.
        const std::string token = "SIM" + std::to_string(Now()) + "-" + std::to_string(++m_sessionsBegun);
        m_tokens[token] = Now();
        // When sessions are not meant to find the booking open, each new session closes the host's
        // booking.
        if (!m_sessionsFindBookingOpen)
            m_host->CloseBooking();
        return {200, soap::BuildTextResult(call.method, token)};
    }

    const auto session = m_tokens.find(call.token);
    if (session == m_tokens.end())
        return {500, soap::BuildFault("soap:Client", "Session token expired or invalid")};
    // With 30 idle seconds, a token last used 30001 ms ago is removed and refused, so later calls
    // with it fail too. Zero or less turns the check off.
    if (m_tokenIdleSeconds > 0 && Now() - session->second > m_tokenIdleSeconds * 1000LL) {
        m_tokens.erase(session);
        return {500, soap::BuildFault("soap:Client", "Session token expired or invalid")};
    }
    // The idle time is reset before the method runs, including for EndSession and for calls that
    // then throw.
    session->second = Now();

    try {
        if (call.method == soap::kEndSession) {
            m_tokens.erase(session);
            ++m_sessionsEnded;
            return {200, soap::BuildEndSessionResult()};
        }
        if (call.method == soap::kSubmitTerminalTransaction) {
            m_host->SendCommand(WrapFormat(call.entry));
            // The screen text is taken from the host's reply to this entry, broken into lines or
            // left unbroken as configured.
            const std::vector<std::string>& lines = m_host->CurrentReply();
            return {200, soap::BuildTextResult(call.method, m_screenStyle == ScreenStyle::Unbroken
                                                                ? xmlselect::LinesToUnbrokenScreenText(lines)
                                                                : xmlselect::LinesToScreenText(lines))};
        }
        // Any method other than BeginSession, EndSession and SubmitTerminalTransaction is sent to
        // the host as an XML request.
        return {200, soap::BuildXmlResult(m_host->SubmitRequest(call.request, call.applicationHeader))};
    } catch (const HostCallError& error) {
        // The host's own failure travels with its number, so the agent sees
        // the same message as on the direct simulated host.
        return {500, soap::BuildFault("soap:Server", error.description(),
                                      soap::HostError{error.number(), error.description()})};
    }
}

} // namespace tolvik::simservice
