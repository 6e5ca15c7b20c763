/*
 * Serves the simulated host over HTTP. Listen opens a GuardedTcpServer with the size and time
 * limits from the options and binds it to this server; handleRequest then answers each request in
 * order: the Basic authentication check, the host-state dump on GET, 405 for any other non-POST,
 * and otherwise the reply ServiceCalls::Answer builds from the body. Send writes that reply now or
 * after its delay, then tells the connection's guard that an answer went out. A reply marked as
 * dropped is never written; its socket is aborted instead.
 */
#include "simservice/SimService.h"

#include "simservice/ConnectionGuard.h"

#include "sim/HostStateDump.h"
#include "xmlselect/RehearsalHostState.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTimer>

namespace tolvik::simservice {

// m_calls reads m_options.tokenIdleSeconds and the other fields after m_options has taken over
// `options`, which holds only because m_options is declared, and so initialized, before m_calls.
SimService::SimService(std::shared_ptr<sim::SimulatedHost> host, SimServiceOptions options, QObject* parent)
    : QAbstractHttpServer(parent),
      m_options(std::move(options)),
      m_calls(std::move(host), m_options.tokenIdleSeconds, m_options.screenStyle, m_options.sessionsFindBookingOpen)
{
}

quint16 SimService::Listen(const QHostAddress& address, quint16 port)
{
    // The server is parented to this service, so it lives as long as the service; on a failed
    // listen it is deleted here and never bound.
    auto* server = new GuardedTcpServer({m_options.maxRequestBytes, m_options.requestTimeoutMs}, this);
    if (!server->listen(address, port)) {
        delete server;
        return 0;
    }
    bind(server);
    // The port actually bound, so a request for port 0 returns the free port the system picked.
    return server->serverPort();
}

bool SimService::Authorized(const QHttpServerRequest& request) const
{
    // No user configured: every request passes.
    if (m_options.user.empty())
        return true;
    // For user "a" and password "b" this is "Basic YTpi"; the header must equal it byte for byte.
    const QByteArray expected =
        "Basic "
        + (QByteArray::fromStdString(m_options.user) + ':' + QByteArray::fromStdString(m_options.password)).toBase64();
    return request.value("Authorization") == expected;
}

void SimService::Send(const QHttpServerRequest& request, QTcpSocket* socket, const ServiceReply& reply)
{
    // Shared so that the copy inside the lambda keeps the responder alive until a delayed write
    // runs.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // The reply is captured by value because the caller's reference is gone by the time a timer
    // fires.
    const auto write = [socket, responder, reply, unauthorized = reply.status == 401] {
        const QByteArray body = QByteArray::fromStdString(reply.body);
        responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        responder->writeHeader("Content-Type", reply.contentType);
        responder->writeHeader("Content-Length", QByteArray::number(body.size()));
        if (unauthorized)
            responder->writeHeader("WWW-Authenticate", "Basic realm=\"XML Select\"");
        responder->writeBody(body);
        // Only sockets that carry a guard are told; without one the answer is still written.
        if (ConnectionGuard* guard = ConnectionGuard::Of(socket))
            guard->AnswerSent();
    };
    // A late answer is dropped with its connection.
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, socket, write);
    else
        write();
}

bool SimService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Runs first, before any answer, even a refused one.
    if (ConnectionGuard* guard = ConnectionGuard::Of(socket))
        guard->RequestComplete();
    // The answer goes out in several small writes: send each at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Authentication comes before everything else, the host-state dump included.
    if (!Authorized(request)) {
        Send(request, socket, {401, "Unauthorized", "text/plain"});
        return true;
    }
    if (request.method() == QHttpServerRequest::Method::Get
        && request.url().path() == xmlselect::kRehearsalHostStatePath) {
        std::string text;
        for (const std::string& line : sim::DescribeHostState(m_calls.Host()))
            text += line + "\n";
        // The simulated host's state, for a rehearsal's `dump host`.
        Send(request, socket, {200, text, "text/plain; charset=utf-8"});
        return true;
    }
    if (request.method() != QHttpServerRequest::Method::Post) {
        Send(request, socket, {405, "Only POST is served", "text/plain"});
        return true;
    }
    // Answer decides the status, body, delay or drop.
    const ServiceReply reply = m_calls.Answer(request.body().toStdString());
    if (reply.drop) {
        // Aborted from the event loop with the socket as the timer's context, so no bytes of an
        // answer are written; returning true still marks the request as handled.
        QTimer::singleShot(0, socket, [socket] { socket->abort(); });
        return true;
    }
    Send(request, socket, reply);
    return true;
}

// Requests the server does not route here get a plain 404.
void SimService::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    Send(request, socket, {404, "Not found", "text/plain"});
}

} // namespace tolvik::simservice
