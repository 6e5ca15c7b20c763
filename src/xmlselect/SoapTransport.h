#pragma once
// One blocking SOAP POST over Qt Network. The caller's thread waits in a local
// event loop that handles no user input and holds the window's repaints
// (RepaintHold): the window takes no clicks or keys while the host works, and
// only the busy indicator paints itself meanwhile.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <string>

namespace tolvik::xmlselect {

struct HttpAnswer {
    int status = 0;
    std::string body;
};

class SoapTransport {
public:
    // `endpoint` has been checked already (see CheckEndpoint).
    SoapTransport(QUrl endpoint, std::string user, std::string password, int timeoutMs);

    // Sends the envelope with the SOAPAction of `method`. Throws HostCallError
    // for a failure below the HTTP answer: no connection, TLS refused, time-out,
    // connection dropped. Any HTTP answer is returned, whatever its status.
    HttpAnswer Post(const std::string& method, const std::string& envelope, int timeoutMs);
    HttpAnswer Post(const std::string& method, const std::string& envelope)
    {
        return Post(method, envelope, m_timeoutMs);
    }

    // A plain GET of `path` on the endpoint's server (the loopback service's
    // rehearsal pages). Failures as for Post.
    HttpAnswer Get(const std::string& path);

    // The endpoint as it may be shown to the agent.
    const std::string& EndpointForMessages() const { return m_endpointForMessages; }

private:
    HttpAnswer Wait(QNetworkReply* reply, int timeoutMs);

    QNetworkAccessManager m_network;
    QUrl m_endpoint;
    std::string m_endpointForMessages;
    QByteArray m_authorization;
    // A call's request: what every call sends alike is set once, a call sets
    // its SOAPAction and length.
    QNetworkRequest m_call;
    int m_timeoutMs;
};

// Empty when `endpoint` may be used; else what is wrong with it, for the agent.
// Only https is accepted, except http to a loopback address (127.0.0.0/8, ::1,
// localhost), which stays on this machine.
std::string CheckEndpoint(const std::string& endpoint, bool& insecure);

// Whether the endpoint's host is this computer: a loopback address or localhost.
bool IsThisComputer(const std::string& endpoint);

} // namespace tolvik::xmlselect
