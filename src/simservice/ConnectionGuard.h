#pragma once
// What one client connection may make the loopback service hold. QHttpServer
// keeps every byte of a request until the request is complete, and waits for
// the rest of it as long as the client likes; a guard on each connection sits
// in front of it:
// - a request larger than `maxRequestBytes` is answered with HTTP 413 and the
//   connection closed, as soon as its header announces the size or its bytes
//   pass the limit; the rest of it is read and dropped, never kept;
// - a connection that has not delivered a whole request `requestTimeoutMs`
//   after it opened or after its last answer is closed.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tolvik::simservice {

struct ConnectionLimits {
    qint64 maxRequestBytes = 0;
    int requestTimeoutMs = 0;
};

class ConnectionGuard : public QObject {
public:
    // Guards `socket` (and lives as its child); it must be set before anything
    // else reads the socket.
    ConnectionGuard(QTcpSocket* socket, ConnectionLimits limits);

    // The guard of a socket; null when it has none.
    static ConnectionGuard* Of(QTcpSocket* socket);

    // A whole request has arrived: the time-out rests while it is answered.
    void RequestComplete();
    // Its answer has gone out: the next request has the time-out to arrive.
    void AnswerSent();

private:
    void BytesArrived();
    void Refuse();
    void Discard();
    void Close();

    QTcpSocket* m_socket;
    ConnectionLimits m_limits;
    QTimer m_timer;  // the request time-out
    QTimer m_linger; // after a refusal: the client's quiet moment before closing
    qint64 m_requestBytes = 0;
    QByteArray m_head; // the request so far, until its header has ended
    bool m_headRead = false;
};

// Accepts connections with a guard on each.
class GuardedTcpServer : public QTcpServer {
public:
    GuardedTcpServer(ConnectionLimits limits, QObject* parent);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    ConnectionLimits m_limits;
};

} // namespace tolvik::simservice
