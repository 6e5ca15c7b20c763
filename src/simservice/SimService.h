#pragma once
// The loopback XML Select service: the four web-service methods over real
// HTTP in front of one simulated host, for tests and for rehearsing an
// agency's set-up. HTTP-level faults can be injected on top of the simulated
// host's own.
#include "sim/SimulatedHost.h"

#include <QAbstractHttpServer>
#include <QHostAddress>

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
};

// Parses "kind=drop,method=SubmitTerminalTransaction,match=FQ,skip=1,times=2,delay=500".
// Kinds: status500, soapfault, delay, drop, dropafter, notxml, expiretoken. False with `error` set when wrong.
bool ParseHttpFault(const std::string& text, HttpFault& fault, std::string& error);

struct SimServiceOptions {
    std::string user; // Basic authentication is checked when set
    std::string password;
    int tokenIdleSeconds = 0; // a token unused this long expires; 0: never
};

class SimService : public QAbstractHttpServer {
public:
    SimService(std::shared_ptr<sim::SimulatedHost> host, SimServiceOptions options, QObject* parent = nullptr);

    // Starts listening; the port (0 when it failed).
    quint16 Listen(const QHostAddress& address, quint16 port);

    void AddFault(const HttpFault& fault);
    int SessionsBegun() const { return m_sessionsBegun; }
    int SessionsEnded() const { return m_sessionsEnded; }
    sim::SimulatedHost& Host() { return *m_host; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Reply {
        int status = 200;
        std::string body;
        const char* contentType = "text/xml; charset=utf-8";
    };
    bool Authorized(const QHttpServerRequest& request) const;
    const HttpFault* FaultFor(const std::string& method, const std::string& subject);
    Reply Handle(const std::string& body);
    void Send(const QHttpServerRequest& request, QTcpSocket* socket, const Reply& reply, int delayMs);

    std::shared_ptr<sim::SimulatedHost> m_host;
    SimServiceOptions m_options;
    std::vector<HttpFault> m_faults;
    std::vector<int> m_faultMatches, m_faultFired;
    std::map<std::string, qint64> m_tokens; // token -> last use, ms since epoch
    int m_sessionsBegun = 0, m_sessionsEnded = 0;
    int m_pendingDelayMs = 0;
    bool m_pendingDrop = false;
};

} // namespace tolvik::simservice
