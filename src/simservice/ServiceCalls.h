#pragma once
// The four web-service methods in front of one simulated host: the body of a
// SOAP call in, the HTTP answer out, with the injected HTTP-level faults. No
// network here; SimService carries the calls over HTTP.
#include "sim/SimulatedHost.h"
#include "xmlselect/SoapMessages.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolvik::simservice {

struct HttpFault {
    enum class Kind {
        Status500,  // HTTP 500 with a plain-text body
        SoapFault,  // a SOAP Fault of the service itself
        Delay,      // the answer comes `delayMs` late
        Drop,       // the connection is closed without an answer, before the host sees the call
        DropAfter,  // the host runs the call, then the connection is closed without an answer
        NotXml,     // HTTP 200 with a body that is not XML
        ExpireToken // the session's token times out just before this call
    };
    Kind kind = Kind::Status500;
    std::string method; // SOAP method it hits; empty: any
    std::string match;  // entry prefix, or text inside the structured-data request; empty: any
    int skip = 0;       // matching calls let through first
    int times = 1;      // how often it fires; -1: every time
    int delayMs = 0;
    std::string text = "The service is temporarily unable to process the request"; // a SoapFault's faultstring
};

// Parses "kind=drop,method=SubmitTerminalTransaction,match=FQ,skip=1,times=2,delay=500"
// (and "text=..." for a soapfault's own wording, without commas).
// Kinds: status500, soapfault, delay, drop, dropafter, notxml, expiretoken. False with `error` set when wrong.
bool ParseHttpFault(const std::string& text, HttpFault& fault, std::string& error);

struct ServiceReply {
    int status = 200;
    std::string body;
    const char* contentType = "text/xml; charset=utf-8";
    int delayMs = 0;   // the answer goes out this late
    bool drop = false; // the connection is closed instead of answering
};

// How terminal screens go out: lines joined with line feeds, or unbroken,
// every row filled to 64 columns, as the real service sends some of them.
enum class ScreenStyle { Lines, Unbroken };

class ServiceCalls {
public:
    // A token unused for `tokenIdleSeconds` expires; 0: never. Unless
    // `sessionsFindBookingOpen`, a session begins with nothing retrieved.
    ServiceCalls(std::shared_ptr<sim::SimulatedHost> host, int tokenIdleSeconds,
                 ScreenStyle screenStyle = ScreenStyle::Lines, bool sessionsFindBookingOpen = false);

    // The answer to one POSTed SOAP call.
    ServiceReply Answer(const std::string& body);

    void AddFault(const HttpFault& fault);
    int SessionsBegun() const { return m_sessionsBegun; }
    int SessionsEnded() const { return m_sessionsEnded; }
    sim::SimulatedHost& Host() { return *m_host; }

private:
    const HttpFault* FaultFor(const std::string& method, const std::string& subject);
    ServiceReply Run(const xmlselect::soap::Call& call);

    std::shared_ptr<sim::SimulatedHost> m_host;
    int m_tokenIdleSeconds;
    ScreenStyle m_screenStyle;
    bool m_sessionsFindBookingOpen;
    std::vector<HttpFault> m_faults;
    std::vector<int> m_faultMatches, m_faultFired;
    std::map<std::string, int64_t> m_tokens; // token -> last use, ms since epoch
    int m_sessionsBegun = 0, m_sessionsEnded = 0;
};

} // namespace tolvik::simservice
