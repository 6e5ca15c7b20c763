#include "xmlselect/SoapTransport.h"

#include "xmlselect/RepaintHold.h"
#include "xmlselect/SoapMessages.h"
#include "xmlselect/XmlSelectErrors.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>

namespace tolvik::xmlselect {

namespace {

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

// The request target of `url`: its path and query as sent on the wire.
QByteArray Target(const QUrl& url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return target;
}

// The first proxy a socket can go through: a system list may start with a
// caching proxy, which only a URL-level client can use.
QNetworkProxy SocketProxy(const QList<QNetworkProxy>& proxies)
{
    for (const QNetworkProxy& proxy : proxies)
        if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::HttpProxy
            || proxy.type() == QNetworkProxy::Socks5Proxy)
            return proxy;
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

// The seconds of a "Keep-Alive: timeout=N, max=M" field, when it gives them.
std::optional<int> KeepAliveSeconds(const std::string& field)
{
    const std::size_t at = field.find("timeout=");
    if (at == std::string::npos)
        return std::nullopt;
    int seconds = 0;
    std::size_t i = at + 8;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9' && seconds < 100000; ++i)
        seconds = seconds * 10 + (field[i] - '0');
    return i == at + 8 ? std::nullopt : std::optional<int>(seconds);
}

} // namespace

bool IsThisComputer(const std::string& endpoint)
{
    const QUrl url(QString::fromStdString(endpoint), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && IsLoopbackHost(url.host());
}

std::string CheckEndpoint(const std::string& endpoint, bool& insecure)
{
    insecure = false;
    if (endpoint.empty())
        return "No XML Select endpoint is set: give XmlSelectEndpoint in the [Installation] section of test.ini.";
    const QUrl url(QString::fromStdString(endpoint), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "https" && url.scheme() != "http"))
        return "The XmlSelectEndpoint in test.ini is not a usable https address.";
    if (!url.userInfo().isEmpty())
        return "The XmlSelectEndpoint in test.ini carries a user or password. Remove them from the address; "
               "they belong in the system keyring.";
    if (url.scheme() == "http" && !IsLoopbackHost(url.host())) {
        insecure = true;
        return "The XML Select endpoint " + url.toDisplayString().toStdString()
               + " is not secured. Use its https:// address in XmlSelectEndpoint of test.ini "
                 "(plain http is only accepted to this computer).";
    }
    return "";
}

bool SoapTransport::Exchange::Over() const
{
    return answer.Current() != HttpAnswerParser::State::Incomplete || closed || timedOut || error.has_value();
}

SoapTransport::SoapTransport(QUrl endpoint, std::string user, std::string password, int timeoutMs)
    : m_endpoint(std::move(endpoint)),
      m_secure(m_endpoint.scheme() == QLatin1String("https")),
      m_endpointForMessages(m_endpoint.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString()),
      m_hostField(m_endpoint.authority(QUrl::FullyEncoded).toLatin1()),
      m_timeoutMs(timeoutMs)
{
    const QByteArray pair = QByteArray::fromStdString(user) + ':' + QByteArray::fromStdString(password);
    m_authorization = "Basic " + pair.toBase64();
    // Keep the password out of the process memory where it is not needed.
    password.assign(password.size(), '\0');
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_exchange)
            m_exchange->timedOut = true;
        Finish();
    });
}

SoapTransport::~SoapTransport()
{
    DropConnection();
}

HttpAnswer SoapTransport::Post(const std::string& method, const std::string& envelope, int timeoutMs)
{
    // A redirect could carry the password elsewhere: none is followed (the
    // caller gets the 3xx answer).
    const QByteArray head = "POST " + Target(m_endpoint) + " HTTP/1.1\r\nHost: " + m_hostField
                            + "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: "
                            + QByteArray::fromStdString(soap::SoapAction(method)) + "\r\nAuthorization: "
                            + m_authorization + "\r\nContent-Length: " + QByteArray::number(qsizetype(envelope.size()))
                            + "\r\nUser-Agent: Tolvik\r\n\r\n";
    return Send(head, QByteArray::fromRawData(envelope.data(), qsizetype(envelope.size())), timeoutMs);
}

HttpAnswer SoapTransport::Get(const std::string& path)
{
    QUrl url = m_endpoint;
    url.setPath(QString::fromStdString(path));
    url.setQuery(QString());
    const QByteArray head = "GET " + Target(url) + " HTTP/1.1\r\nHost: " + m_hostField
                            + "\r\nAuthorization: " + m_authorization + "\r\nUser-Agent: Tolvik\r\n\r\n";
    return Send(head, {}, m_timeoutMs);
}

HttpAnswer SoapTransport::Send(const QByteArray& head, const QByteArray& body, int timeoutMs)
{
    if (m_exchange) // a call from an event handled while another call waits would take its answer
        throw Failure(FailureKind::NoConnection, "The XML Select service at " + EndpointForMessages()
                                                     + " is still busy with the previous entry. Try again.");
    // A connection the server closed while it was idle is opened anew. Once
    // the request is written it is never sent again: the host may have run it.
    Exchange exchange;
    const bool reused = ConnectionUsable();
    m_exchange = &exchange;
    if (reused) {
        exchange.tcpConnected = true;
        exchange.encrypted = m_secure;
    } else {
        OpenConnection();
    }
    if (m_socket->write(head + body) < 0 && !exchange.Over()) {
        exchange.error = m_socket->error();
        exchange.errorText = m_socket->errorString();
    }
    m_timer.start(timeoutMs);
    if (!exchange.Over()) {
        QEventLoop loop;
        m_loop = &loop;
        const RepaintHold hold;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_loop = nullptr;
    }
    m_timer.stop();
    m_exchange = nullptr;

    if (!exchange.timedOut && exchange.answer.Current() == HttpAnswerParser::State::Complete) {
        KeepConnectionAfter(exchange.answer);
        return {exchange.answer.Status(), exchange.answer.Body()};
    }
    DropConnection();
    ThrowFailure(exchange, timeoutMs);
}

bool SoapTransport::ConnectionUsable()
{
    if (!m_socket || !m_connectionReusable || std::chrono::steady_clock::now() >= m_idleUntil)
        return false;
    // A close that came in since the last answer but that no event loop has
    // handled yet.
    if (m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesAvailable() == 0)
        m_socket->waitForReadyRead(0);
    return m_connectionReusable && m_socket->state() == QAbstractSocket::ConnectedState;
}

void SoapTransport::OpenConnection()
{
    DropConnection();
    const QString host = m_endpoint.host();
    const quint16 port = static_cast<quint16>(m_endpoint.port(m_secure ? 443 : 80));
    std::unique_ptr<QTcpSocket> socket;
    if (m_secure) {
        // The system's CAs; a certificate error is not ignored, so the handshake fails.
        auto sslSocket = std::make_unique<QSslSocket>();
        QObject::connect(sslSocket.get(), &QSslSocket::encrypted, sslSocket.get(), [this] {
            if (m_exchange)
                m_exchange->encrypted = true;
        });
        socket = std::move(sslSocket);
    } else {
        socket = std::make_unique<QTcpSocket>();
    }
    // The service on this computer is reached directly, any other through the
    // agency's proxy as the system names it (an HTTP proxy tunnels with CONNECT).
    socket->setProxy(IsLoopbackHost(host) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                          : SocketProxy(m_proxies.queryProxy(QNetworkProxyQuery(m_endpoint))));
    QTcpSocket* raw = socket.get();
    QObject::connect(raw, &QTcpSocket::connected, raw, [this, raw] {
        // The request goes out in one write: send its last segment at once.
        raw->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (m_exchange)
            m_exchange->tcpConnected = true;
    });
    QObject::connect(raw, &QTcpSocket::readyRead, raw, [this] { OnReadyRead(); });
    QObject::connect(raw, &QTcpSocket::disconnected, raw, [this] { OnClosed(); });
    QObject::connect(raw, &QTcpSocket::errorOccurred, raw,
                     [this](QAbstractSocket::SocketError error) { OnError(error); });
    m_socket = std::move(socket);
    m_connectionReusable = false;
    if (m_secure)
        static_cast<QSslSocket*>(raw)->connectToHostEncrypted(host, port);
    else
        raw->connectToHost(host, port);
}

void SoapTransport::DropConnection()
{
    m_connectionReusable = false;
    if (!m_socket)
        return;
    // Never called from inside one of the socket's own signals.
    QObject::disconnect(m_socket.get(), nullptr, nullptr, nullptr);
    m_socket->abort();
    m_socket.reset();
}

void SoapTransport::KeepConnectionAfter(const HttpAnswerParser& answer)
{
    if (!answer.ConnectionReusable() || m_socket->state() != QAbstractSocket::ConnectedState) {
        DropConnection();
        return;
    }
    m_connectionReusable = true;
    m_idleUntil = std::chrono::steady_clock::time_point::max();
    // Open a fresh connection a second before the server says it drops this one.
    if (const std::optional<std::string> field = answer.Header("Keep-Alive"))
        if (const std::optional<int> seconds = KeepAliveSeconds(*field))
            m_idleUntil = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(*seconds - 1, 0));
}

void SoapTransport::OnReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    if (!m_exchange) {
        // The server said something unasked: this connection is not trusted with another request.
        m_connectionReusable = false;
        return;
    }
    if (m_exchange->answer.Feed(std::string_view(bytes.constData(), std::size_t(bytes.size())))
        != HttpAnswerParser::State::Incomplete)
        Finish();
}

void SoapTransport::OnClosed()
{
    m_connectionReusable = false;
    if (!m_exchange)
        return;
    if (m_socket->bytesAvailable() > 0)
        OnReadyRead();
    m_exchange->closed = true;
    m_exchange->answer.EndOfStream();
    Finish();
}

void SoapTransport::OnError(QAbstractSocket::SocketError error)
{
    // What the look for a close in ConnectionUsable reports when none came;
    // the time limit of a call is the transport's own.
    if (error == QAbstractSocket::SocketTimeoutError)
        return;
    m_connectionReusable = false;
    if (!m_exchange)
        return;
    if (error == QAbstractSocket::RemoteHostClosedError) {
        OnClosed();
        return;
    }
    m_exchange->error = error;
    m_exchange->errorText = m_socket->errorString();
    Finish();
}

void SoapTransport::Finish()
{
    if (m_loop)
        m_loop->quit();
}

void SoapTransport::ThrowFailure(const Exchange& exchange, int timeoutMs) const
{
    const std::string& where = EndpointForMessages();
    if (exchange.timedOut)
        throw FailureAfterSending(FailureKind::Timeout,
                                  "The XML Select service at " + where + " did not answer within "
                                      + std::to_string((timeoutMs + 999) / 1000)
                                      + " seconds. Check the network; if the host is slow, try again. "
                                        "The last entry may or may not have reached the host: check the booking.");
    // A server that cuts the connection during the handshake refused TLS.
    if (m_secure && exchange.tcpConnected && !exchange.encrypted)
        throw Failure(FailureKind::TlsFailure,
                      "The secure connection to " + where + " was refused ("
                          + (exchange.error ? exchange.errorText.toStdString() : "the server closed the connection")
                          + "). Check the computer's date and time, the https address in XmlSelectEndpoint of "
                            "test.ini and the service's certificate with your IT support.");
    if (exchange.closed)
        throw FailureAfterSending(
            FailureKind::ConnectionDropped,
            "The XML Select service at " + where
                + " closed the connection before answering. The last entry may or may not have reached the "
                  "host: check the booking, then try again.");
    if (exchange.answer.Current() == HttpAnswerParser::State::Malformed)
        throw FailureAfterSending(
            FailureKind::NotXml,
            "The XML Select service at " + where + " gave an answer Tolvik cannot read (" + exchange.answer.Problem()
                + "). The last entry may or may not have reached the host: check the booking. Check "
                  "XmlSelectEndpoint in test.ini; it must be the XML Select web service.");
    throw Failure(FailureKind::NoConnection,
                  "Cannot reach the XML Select service at " + where + " (" + exchange.errorText.toStdString()
                      + "). Check the network connection and XmlSelectEndpoint in test.ini.");
}

} // namespace tolvik::xmlselect
