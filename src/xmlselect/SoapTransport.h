#pragma once
// Blocking SOAP POSTs (and the rehearsal pages' GETs) over one kept-alive
// HTTP/1.1 connection of our own on Qt's sockets, in the caller's thread. The
// caller waits in a local event loop that handles no user input and holds the
// window's repaints (RepaintHold): the window takes no clicks or keys while
// the host works, and only the busy indicator paints itself meanwhile.
#include "xmlselect/HttpAnswerParser.h"
#include "xmlselect/SessionProxies.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QNetworkProxy>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QEventLoop;
class QTcpSocket;

namespace tolvik::xmlselect {

struct HttpAnswer {
    int status = 0;
    std::string body;
};

class SoapTransport {
public:
    // `endpoint` has been checked already (see CheckEndpoint).
    SoapTransport(QUrl endpoint, std::string user, std::string password, int timeoutMs);
    ~SoapTransport();
    SoapTransport(const SoapTransport&) = delete;
    SoapTransport& operator=(const SoapTransport&) = delete;

    // Sends the envelope with the SOAPAction of `method`. Throws HostCallError
    // for a failure below the HTTP answer: no connection, TLS refused, time-out,
    // connection dropped, an answer that is not HTTP. Any HTTP answer is
    // returned, whatever its status.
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
    // What one request met on the connection while the caller waited.
    struct Exchange {
        HttpAnswerParser answer;
        bool closed = false;
        bool timedOut = false;
        bool tcpConnected = false;
        bool encrypted = false;
        std::optional<QAbstractSocket::SocketError> error;
        QString errorText;
        bool Over() const;
    };

    HttpAnswer Send(const QByteArray& head, const QByteArray& body, int timeoutMs);
    bool ConnectionUsable();
    void OpenConnection();
    void DropConnection();
    void KeepConnectionAfter(const HttpAnswerParser& answer);
    [[noreturn]] void ThrowFailure(const Exchange& exchange, int timeoutMs) const;
    void OnReadyRead();
    void OnClosed();
    void OnError(QAbstractSocket::SocketError error);
    void Finish();

    QUrl m_endpoint;
    bool m_secure = false;
    std::string m_endpointForMessages;
    QByteArray m_hostField;
    QByteArray m_authorization;
    SessionProxies m_proxies;
    QNetworkProxy m_proxy;
    int m_timeoutMs;

    std::unique_ptr<QTcpSocket> m_socket;
    bool m_connectionReusable = false;
    std::chrono::steady_clock::time_point m_idleUntil; // the server's announced keep-alive time
    QTimer m_timer;
    Exchange* m_exchange = nullptr; // the request under way
    QEventLoop* m_loop = nullptr;
};

// Empty when `endpoint` may be used; else what is wrong with it, for the agent.
// Only https is accepted, except http to a loopback address (127.0.0.0/8, ::1,
// localhost), which stays on this machine.
std::string CheckEndpoint(const std::string& endpoint, bool& insecure);

// Whether the endpoint's host is this computer: a loopback address or localhost.
bool IsThisComputer(const std::string& endpoint);

} // namespace tolvik::xmlselect
