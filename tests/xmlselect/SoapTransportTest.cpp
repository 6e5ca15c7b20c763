// The transport against a server of the test's own that answers each request
// as a row says: one connection kept for the calls of a session, a fresh one
// where the server ended the old, and a request never sent twice.
#include "xmlselect/SoapTransport.h"
#include "xmlselect/SoapMessages.h"
#include "xmlselect/XmlSelectErrors.h"

#include <QFile>
#include <QNetworkProxyFactory>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace tolvik::test {
namespace {

using xmlselect::FailureKind;
using xmlselect::SoapTransport;

// One scripted answer for one request.
struct Reply {
    QByteArray bytes;
    // Closes the connection after writing, so the client's next call needs a fresh connection.
    bool thenClose = false;
    // Writes nothing and leaves the connection open, so the client waits until its own timeout.
    bool unanswered = false;
};

// A complete response with no Connection header and a Content-Length that ends the 2-byte body, so
// the connection can be used again.
const QByteArray kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// Answers the n-th request it takes with the n-th reply; keeps the requests.
class ScriptedServer {
public:
    // With `tls`, the server speaks https with that configuration.
    explicit ScriptedServer(std::vector<Reply> replies, const std::optional<QSslConfiguration>& tls = std::nullopt)
        : m_replies(std::move(replies))
    {
        // QSslServer derives from QTcpServer and completes the handshake before handing out a
        // socket, so the rest of the class serves both schemes alike.
        if (tls) {
            auto server = std::make_unique<QSslServer>();
            server->setSslConfiguration(*tls);
            m_server = std::move(server);
        } else {
            m_server = std::make_unique<QTcpServer>();
        }
        // Port 0 lets the system choose a free port, which Endpoint reads back.
        EXPECT_TRUE(m_server->listen(QHostAddress::LocalHost, 0));
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, [this] {
            // Counts accepted connections, the figure the tests compare to see whether the
            // transport reused a connection.
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                ++connections;
                // Each socket gets its own buffer, shared with its readyRead handler, since a
                // request may arrive in pieces or several at once.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    TakeRequests(socket, *buffer);
                });
            }
        });
    }

    QUrl Endpoint(const QString& host = QStringLiteral("127.0.0.1")) const
    {
        // The scheme follows the server's kind. The host can be given so a TLS test can use a name
        // that does or does not match the certificate.
        const QString scheme = qobject_cast<QSslServer*>(m_server.get()) ? "https" : "http";
        return QUrl(scheme + "://" + host + ":" + QString::number(m_server->serverPort()) + "/soap");
    }

    int connections = 0;
    std::vector<QByteArray> requests;

private:
    void TakeRequests(QTcpSocket* socket, QByteArray& buffer)
    {
        // Loops while a full header block is buffered, cutting out one request per pass, so
        // requests sent back to back each get their own reply.
        for (qsizetype headEnd; (headEnd = buffer.indexOf("\r\n\r\n")) >= 0;) {
            const qsizetype at = buffer.indexOf("Content-Length: ");
            // Content-Length counts only if it appears before the end of the headers. For
            // "Content-Length: 2", the text after the 16-character label, up to the next \r, reads
            // as 2. A request without the field has no body.
            const qsizetype length = at >= 0 && at < headEnd ? buffer.mid(at + 16).split('\r').first().toLongLong() : 0;
            // If the body has not fully arrived, returns and keeps the partial request in the
            // buffer for the next readyRead.
            if (buffer.size() < headEnd + 4 + length)
                return;
            requests.push_back(buffer.left(headEnd + 4 + length));
            buffer.remove(0, headEnd + 4 + length);
            // The n-th request, counted from 1, takes the n-th reply; requests beyond the script
            // get kOk.
            const Reply reply = requests.size() <= m_replies.size() ? m_replies[requests.size() - 1] : Reply{kOk};
            // An unanswered request is still recorded, so a test can see that it was sent.
            if (reply.unanswered)
                continue;
            socket->write(reply.bytes);
            socket->flush();
            if (reply.thenClose)
                socket->disconnectFromHost();
        }
    }

    std::unique_ptr<QTcpServer> m_server;
    std::vector<Reply> m_replies;
};

// The status of the call, or the number of its failure.
struct Outcome {
    int status = 0;
    int32_t failure = 0;
    // Defaulted equality lets EXPECT_EQ compare status and failure as one value.
    bool operator==(const Outcome&) const = default;
};

Outcome Call(SoapTransport& transport)
{
    try {
        // A call that returns gives its HTTP status and failure 0. One that throws HostCallError
        // gives status 0 and the error's number.
        return {transport.Post(xmlselect::soap::kSubmitTerminalTransaction, "<e/>", 3000).status, 0};
    } catch (const HostCallError& error) {
        return {0, error.number()};
    }
}

TEST(SoapTransportTest, KeepsOneConnectionAndNeverSendsARequestTwice)
{
    const Outcome ok{200, 0};
    const auto failed = [](FailureKind kind) { return Outcome{0, xmlselect::ErrorNumber(kind)}; };
    struct Case {
        const char* name;
        std::vector<Reply> replies; // for the first calls; then "ok"
        Outcome first;
        // Expected connections over the two calls: 1 when the first is reused, 2 when the
        // transport must open another.
        int connections; // for two calls
    };
    const Case cases[] = {
        {"kept alive", {}, ok, 1},
        {"closed by the server after the answer", {{kOk, true}}, ok, 2},
        {"Connection: close", {{"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok"}}, ok, 2},
        {"a keep-alive time that has run out",
         {{"HTTP/1.1 200 OK\r\nKeep-Alive: timeout=1\r\nContent-Length: 2\r\n\r\nok"}},
         ok,
         2},
        {"an answer to the end of the connection", {{"HTTP/1.1 500 Error\r\n\r\nfault", true}}, Outcome{500, 0}, 2},
        {"closed without an answer", {{"", true}}, failed(FailureKind::ConnectionDropped), 2},
        {"closed in the body",
         {{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nok", true}},
         failed(FailureKind::ConnectionDropped),
         2},
        {"not HTTP", {{"<html>Gateway</html>\r\n"}}, failed(FailureKind::NotXml), 2},
    };
    // In every case the second call must succeed.
    for (const Case& c : cases) {
        ScriptedServer server(c.replies);
        SoapTransport transport(server.Endpoint(), "agent7", "s3cret", 3000);
        EXPECT_EQ(Call(transport), c.first) << c.name;
        EXPECT_EQ(Call(transport), ok) << c.name;
        // Exactly two requests arrive even when the first call failed, so a failed request is not
        // sent again on the new connection.
        EXPECT_EQ(server.requests.size(), 2u) << c.name;
        EXPECT_EQ(server.connections, c.connections) << c.name;
    }
}

TEST(SoapTransportTest, RequestsCarryTheFieldsOfTheirKind)
{
    ScriptedServer server({});
    SoapTransport transport(server.Endpoint(), "agent7", "s3cret", 3000);
    const std::string envelope = "<soap:Envelope>entry</soap:Envelope>";
    // Post also works without its third argument; the body of kOk comes back as "ok".
    EXPECT_EQ(transport.Post(xmlselect::soap::kBeginSession, envelope).body, "ok");
    EXPECT_EQ(transport.Get("/rehearsal/state").body, "ok");
    ASSERT_EQ(server.requests.size(), 2u);

    // Fields are matched together with the line breaks around them, so each must stand on a line
    // of its own.
    const QByteArray host = "\r\nHost: 127.0.0.1:" + QByteArray::number(server.Endpoint().port()) + "\r\n";
    // Basic authorization is the user and password joined by a colon, in Base64.
    const QByteArray authorization = "\r\nAuthorization: Basic " + QByteArray("agent7:s3cret").toBase64() + "\r\n";
    const QByteArray& post = server.requests[0];
    EXPECT_TRUE(post.startsWith("POST /soap HTTP/1.1\r\n")) << post.data();
    for (const QByteArray& field :
         {host, authorization, QByteArray("\r\nContent-Type: text/xml; charset=utf-8\r\n"),
          "\r\nSOAPAction: " + QByteArray::fromStdString(xmlselect::soap::SoapAction(xmlselect::soap::kBeginSession))
              + "\r\n",
          "\r\nContent-Length: " + QByteArray::number(qsizetype(envelope.size())) + "\r\n"})
        EXPECT_TRUE(post.contains(field)) << field.data() << " in " << post.data();
    // The envelope follows the blank line unchanged, and its Content-Length is its size in bytes.
    EXPECT_TRUE(post.endsWith("\r\n\r\n" + QByteArray::fromStdString(envelope)));

    const QByteArray& get = server.requests[1];
    EXPECT_TRUE(get.startsWith("GET /rehearsal/state HTTP/1.1\r\n")) << get.data();
    EXPECT_TRUE(get.contains(host) && get.contains(authorization)) << get.data();
    // A GET carries the host and authorization fields but no SOAPAction.
    EXPECT_FALSE(get.contains("SOAPAction")) << get.data();
}

// Stands in for the system's lookup: the agency's HTTP proxy (the test's
// server) for every address, counting the lookups.
class AgencyProxy : public QNetworkProxyFactory {
public:
    AgencyProxy(quint16 port, int& lookups) : m_port(port), m_lookups(lookups) {}
    // Offers two proxies, both at the test server, so any connection made through either one is
    // seen there.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery&) override
    {
        ++m_lookups;
        return {QNetworkProxy(QNetworkProxy::HttpCachingProxy, QStringLiteral("127.0.0.1"), m_port),
                QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_port)};
    }

private:
    quint16 m_port;
    int& m_lookups;
};

TEST(SoapTransportTest, GoesThroughTheAgencysProxyLookedUpOncePerSession)
{
    // The proxy refuses every tunnel: each call opens a connection of its own.
    ScriptedServer proxy({{"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n", true},
                          {"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n", true}});
    int lookups = 0;
    // Qt holds the factory from here. The reset to nullptr at the end removes it before lookups, a
    // local of this test, goes away.
    QNetworkProxyFactory::setApplicationProxyFactory(new AgencyProxy(quint16(proxy.Endpoint().port()), lookups));
    {
        SoapTransport transport(QUrl("https://xmlselect.agency.example/XMLSelect"), "agent7", "s3cret", 3000);
        // The proxy's 403 becomes NoConnection. Since the proxy then closed, the second call asks
        // for a tunnel of its own.
        EXPECT_EQ(Call(transport), (Outcome{0, xmlselect::ErrorNumber(FailureKind::NoConnection)}));
        EXPECT_EQ(Call(transport), (Outcome{0, xmlselect::ErrorNumber(FailureKind::NoConnection)}));
    }
    ASSERT_EQ(proxy.requests.size(), 2u);
    for (const QByteArray& request : proxy.requests)
        EXPECT_TRUE(request.startsWith("CONNECT xmlselect.agency.example:443 HTTP/1.1\r\n")) << request.data();
    // Two calls of one session made only one lookup.
    EXPECT_EQ(lookups, 1);

    // The service on this computer is reached directly.
    ScriptedServer service({});
    SoapTransport local(service.Endpoint(), "agent7", "s3cret", 3000);
    EXPECT_EQ(Call(local), (Outcome{200, 0}));
    EXPECT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(proxy.requests.size(), 2u);
    // Removing the factory keeps it out of later tests.
    QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
}

// Nothing handled while a call waits can slip a call of its own onto the
// connection and take the first call's answer.
TEST(SoapTransportTest, RefusesACallMadeWhileAnotherWaits)
{
    // The first request is recorded but never answered, so the outer Post waits its full 500 ms.
    ScriptedServer server({{"", false, true}});
    SoapTransport transport(server.Endpoint(), "agent7", "s3cret", 3000);
    std::optional<Outcome> inner;
    // Fires at 50 ms, during the outer call's wait, if events are handled then. The inner call
    // must fail with NoConnection rather than write a second request.
    QTimer::singleShot(50, [&] { inner = Call(transport); });
    try {
        transport.Post(xmlselect::soap::kSubmitTerminalTransaction, "<e/>", 500);
        ADD_FAILURE() << "the call was answered";
    } catch (const HostCallError& error) {
        EXPECT_EQ(error.number(), xmlselect::ErrorNumber(FailureKind::Timeout));
    }
    EXPECT_EQ(inner, (Outcome{0, xmlselect::ErrorNumber(FailureKind::NoConnection)}));
    // Only one request arrived: the inner call never reached the server.
    EXPECT_EQ(server.requests.size(), 1u);
}

QSslCertificate TestCertificate()
{
    QFile file(TOLVIK_SOURCE_DIR "/tests/xmlselect/tls/localhost.crt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QSslCertificate(&file);
}

QSslConfiguration ServerTls()
{
    QFile key(TOLVIK_SOURCE_DIR "/tests/xmlselect/tls/localhost.key");
    EXPECT_TRUE(key.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(TestCertificate());
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    // The server asks no certificate of its client; only the client's check of the server is under
    // test.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

// The certificate is checked against the system's authorities and the
// address's name; an error is never passed over.
TEST(SoapTransportTest, TakesOnlyACertificateTrustedForTheAddress)
{
    // Saved so the process-wide default, changed in each case, can be put back at the end.
    const QSslConfiguration systemTls = QSslConfiguration::defaultConfiguration();
    struct Case {
        const char* name;
        bool trusted; // the test's certificate is among the system's authorities
        QString host;
        int calls; // answered ones; else the first fails with TlsFailure
    };
    const Case cases[] = {
        {"a certificate nothing trusts", false, "localhost", 0},
        {"a trusted certificate for another name", true, "127.0.0.1", 0},
        {"a trusted certificate for the address", true, "localhost", 2},
    };
    for (const Case& c : cases) {
        QSslConfiguration clientTls = systemTls;
        if (c.trusted)
            clientTls.addCaCertificate(TestCertificate());
        // Set before the server and transport are built, so both start from this case's
        // authorities.
        QSslConfiguration::setDefaultConfiguration(clientTls);
        ScriptedServer server({}, ServerTls());
        SoapTransport transport(server.Endpoint(c.host), "agent7", "s3cret", 3000);
        if (c.calls == 0) {
            EXPECT_EQ(Call(transport), (Outcome{0, xmlselect::ErrorNumber(FailureKind::TlsFailure)})) << c.name;
            // No request is written when the handshake fails.
            EXPECT_TRUE(server.requests.empty()) << c.name;
        }
        for (int call = 0; call < c.calls; ++call)
            EXPECT_EQ(Call(transport), (Outcome{200, 0})) << c.name;
        EXPECT_EQ(server.requests.size(), std::size_t(c.calls)) << c.name;
        // A failed handshake counts no connection, since the TLS server hands out a socket only
        // after its handshake. The two answered calls share one.
        EXPECT_EQ(server.connections, c.calls == 0 ? 0 : 1) << c.name;
    }
    QSslConfiguration::setDefaultConfiguration(systemTls);
}

} // namespace
} // namespace tolvik::test
