#include "simservice/ConnectionGuard.h"

#include <QVariant>

#include <algorithm>

namespace tolvik::simservice {

namespace {

constexpr const char* kGuardProperty = "tolvikConnectionGuard";
// A request header longer than this is not looked into; its bytes still count.
constexpr qsizetype kMaxHeadBytes = 16 * 1024;
// How long a refused client must stop sending before its connection is closed.
constexpr int kLingerMs = 1000;

// The Content-Length a request header announces; -1 when none or unreadable.
qint64 AnnouncedLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
        return ok ? length : -1;
    }
    return -1;
}

} // namespace

ConnectionGuard::ConnectionGuard(QTcpSocket* socket, ConnectionLimits limits)
    : QObject(socket), m_socket(socket), m_limits(limits)
{
    socket->setProperty(kGuardProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    connect(socket, &QIODevice::readyRead, this, &ConnectionGuard::BytesArrived);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ConnectionGuard::Close);
    m_linger.setSingleShot(true);
    connect(&m_linger, &QTimer::timeout, m_socket, [socket] { socket->disconnectFromHost(); });
    if (m_limits.requestTimeoutMs > 0)
        m_timer.start(m_limits.requestTimeoutMs);
}

ConnectionGuard* ConnectionGuard::Of(QTcpSocket* socket)
{
    return static_cast<ConnectionGuard*>(qvariant_cast<QObject*>(socket->property(kGuardProperty)));
}

void ConnectionGuard::RequestComplete()
{
    m_timer.stop();
    m_requestBytes = 0;
    m_head.clear();
    m_headRead = false;
}

void ConnectionGuard::AnswerSent()
{
    if (m_limits.requestTimeoutMs > 0)
        m_timer.start(m_limits.requestTimeoutMs);
}

// Runs before the HTTP server reads the bytes that have just arrived.
void ConnectionGuard::BytesArrived()
{
    const qint64 arrived = m_socket->bytesAvailable();
    m_requestBytes += arrived;
    if (!m_headRead) {
        m_head += m_socket->peek(std::min<qint64>(arrived, kMaxHeadBytes - m_head.size()));
        const qsizetype end = m_head.indexOf("\r\n\r\n");
        if (end >= 0 || m_head.size() >= kMaxHeadBytes) {
            m_headRead = true;
            const qint64 announced = AnnouncedLength(end >= 0 ? m_head.left(end) : m_head);
            m_head.clear();
            if (m_limits.maxRequestBytes > 0 && announced > m_limits.maxRequestBytes) {
                Refuse();
                return;
            }
        }
    }
    if (m_limits.maxRequestBytes > 0 && m_requestBytes > m_limits.maxRequestBytes)
        Refuse();
}

void ConnectionGuard::Refuse()
{
    // The HTTP server reads nothing more of this connection.
    QObject::disconnect(m_socket, &QIODevice::readyRead, nullptr, nullptr);
    connect(m_socket, &QIODevice::readyRead, this, &ConnectionGuard::Discard);
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();

    const QByteArray text = "The request is larger than the " + QByteArray::number(m_limits.maxRequestBytes)
                            + " bytes this service takes.\n";
    m_socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Type: text/plain\r\nContent-Length: "
                    + QByteArray::number(text.size()) + "\r\nConnection: close\r\n\r\n" + text);
    // Closing with part of the request unread would reset the connection, and
    // the client could lose the answer: what still comes is dropped unread
    // until the client stops sending, or the time-out ends it.
    m_linger.start(m_limits.requestTimeoutMs > 0 ? std::min(kLingerMs, m_limits.requestTimeoutMs) : kLingerMs);
    if (m_limits.requestTimeoutMs > 0)
        m_timer.start(m_limits.requestTimeoutMs);
    Discard();
}

void ConnectionGuard::Discard()
{
    if (m_socket->bytesAvailable() > 0) {
        m_socket->skip(m_socket->bytesAvailable());
        m_linger.start();
    }
}

void ConnectionGuard::Close()
{
    m_socket->abort();
    m_socket->deleteLater();
}

GuardedTcpServer::GuardedTcpServer(ConnectionLimits limits, QObject* parent) : QTcpServer(parent), m_limits(limits)
{
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new ConnectionGuard(socket, m_limits);
    addPendingConnection(socket);
}

} // namespace tolvik::simservice
