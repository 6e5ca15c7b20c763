#pragma once
// The loopback XML Select service: the four web-service methods over real
// HTTP in front of one simulated host, for tests and for rehearsing an
// agency's set-up. HTTP-level faults can be injected on top of the simulated
// host's own.
#include "simservice/ServiceCalls.h"

#include <QAbstractHttpServer>
#include <QHostAddress>

#include <memory>
#include <string>

namespace tolvik::simservice {

// Far above the largest call a client makes (a structured-data request is a
// few kilobytes).
inline constexpr qint64 kDefaultMaxRequestBytes = 4 * 1024 * 1024;
inline constexpr int kDefaultRequestTimeoutSeconds = 30;

struct SimServiceOptions {
    std::string user; // Basic authentication is checked when set
    std::string password;
    int tokenIdleSeconds = 0; // a token unused this long expires; 0: never
    // A larger request is refused with HTTP 413.
    qint64 maxRequestBytes = kDefaultMaxRequestBytes;
    // A connection that has not delivered a whole request this long after it
    // opened or after its last answer is closed.
    int requestTimeoutMs = kDefaultRequestTimeoutSeconds * 1000;
    ScreenStyle screenStyle = ScreenStyle::Lines;
    // As on the real service, every session starts with no booking retrieved;
    // true: sessions find the booking as the scenario leaves it (open unless
    // it says `open = no`), as a terminal beside the tool does.
    bool sessionsFindBookingOpen = false;
};

class SimService : public QAbstractHttpServer {
public:
    SimService(std::shared_ptr<sim::SimulatedHost> host, SimServiceOptions options, QObject* parent = nullptr);

    // Starts listening; the port (0 when it failed).
    quint16 Listen(const QHostAddress& address, quint16 port);

    void AddFault(const HttpFault& fault) { m_calls.AddFault(fault); }
    int SessionsBegun() const { return m_calls.SessionsBegun(); }
    int SessionsEnded() const { return m_calls.SessionsEnded(); }
    sim::SimulatedHost& Host() { return m_calls.Host(); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    bool Authorized(const QHttpServerRequest& request) const;
    void Send(const QHttpServerRequest& request, QTcpSocket* socket, const ServiceReply& reply);

    SimServiceOptions m_options;
    ServiceCalls m_calls;
};

} // namespace tolvik::simservice
