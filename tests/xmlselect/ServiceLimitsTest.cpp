// The loopback service keeps no more of a request than it takes, and no
// connection open longer than a client needs to send a request.
#include "tests/xmlselect/LoopbackFixture.h"
#include "xmlselect/SoapMessages.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace tolvik::test {
namespace {

namespace soap = xmlselect::soap;

// Runs the event loop (the service's too) until `done`, at most 10 s; whether `done`.
bool Until(const std::function<bool()>& done)
{
    // Polls in slices of 10 ms, so queued socket events for both this client and the in-process
    // service are handled between checks. Returns the final check, not just whether the deadline
    // passed.
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        // Quits the nested loop after 10 ms even if no event arrives, so done() is checked again.
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// A client that writes raw HTTP and keeps what comes back.
struct RawClient {
    QTcpSocket socket;
    // Holds everything read so far. Checks look for the end of the header or the envelope in it,
    // not for a single read.
    QByteArray received;
    // Set by the disconnected signal. Tests use it to see that the service closed the connection.
    bool closed = false;

    explicit RawClient(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        socket.connectToHost(QHostAddress::LocalHost, port);
        // The constructor blocks for up to 10 s until the connection is made.
        EXPECT_TRUE(Until([this] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }

    void Send(const QByteArray& bytes)
    {
        socket.write(bytes);
        // Also stops when the peer has closed. After a 413 the service may close before the whole
        // body has been written, and bytesToWrite would then never reach zero.
        Until([this] { return socket.bytesToWrite() == 0 || closed; });
    }
};

// The framing line selects Content-Length or chunked transfer. The trailing "\r\n\r\n" ends that
// line and the whole header block.
QByteArray Head(const std::string& method, const QByteArray& framing)
{
    return "POST /XMLSelect/soap HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: "
           + QByteArray::fromStdString(soap::SoapAction(method)) + "\r\n" + framing + "\r\n\r\n";
}

QByteArray Post(const std::string& method, const std::string& body)
{
    // Content-Length is the byte size of the body, so the service reads exactly this body.
    return Head(method, "Content-Length: " + QByteArray::number(qsizetype(body.size())))
           + QByteArray::fromStdString(body);
}

// For example, depth 3 gives "<a><a><a></a></a></a>".
std::string Nested(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return open + close;
}

// The service still serves a whole session.
void ExpectServiceWorks(Loopback& loop)
{
    xmlselect::XmlSelectObjectFactory factory(loop.Settings(), Loopback::Fixed());
    EXPECT_NO_THROW(factory.CreateTerminalObject()->SendCommand(WrapFormat("OP/W*")));
}

TEST(ServiceLimitsTest, RequestsTooLargeOrTooDeepAreRefused)
{
    simservice::SimServiceOptions options;
    // A limit of 65536 bytes per request.
    options.maxRequestBytes = 64 * 1024;
    Loopback loop(options);

    QByteArray chunks;
    // Eight chunks of hex 4000 = 16384 bytes each, 131072 bytes in all, twice the limit. No size
    // is announced, so only the bytes actually received can go over the limit.
    for (int i = 0; i < 8; ++i)
        chunks += "4000\r\n" + QByteArray(0x4000, 'x') + "\r\n";
    struct Case {
        const char* name;
        QByteArray sent;
        const char* status;
    };
    // Three cases must be refused with 413, whether or not any body bytes were sent. The last
    // case, a 50000-byte profile, stays under 65536 bytes in total and must get 200.
    const Case cases[] = {
        {"a size announced above the limit, no body yet", Head(soap::kBeginSession, "Content-Length: 200000000"),
         "HTTP/1.1 413 "},
        {"a size announced above the limit, the body under way",
         Head(soap::kBeginSession, "Content-Length: 200000000") + QByteArray(40000, 'x'), "HTTP/1.1 413 "},
        {"no size announced, the body past the limit", Head(soap::kBeginSession, "Transfer-Encoding: chunked") + chunks,
         "HTTP/1.1 413 "},
        {"a call under the limit", Post(soap::kBeginSession, soap::BuildBeginSession(std::string(50000, 'P'))),
         "HTTP/1.1 200 "},
    };
    for (const Case& c : cases) {
        RawClient client(loop.port);
        client.Send(c.sent);
        // Waits only for the end of the status header, since the refused cases send no SOAP
        // envelope.
        EXPECT_TRUE(Until([&client] { return client.received.contains("\r\n\r\n"); })) << c.name;
        EXPECT_TRUE(client.received.startsWith(c.status)) << c.name << ": " << client.received.left(200).data();
    }

    // Refused requests never reach the host. The accepted call is a BeginSession and sends no
    // entry.
    EXPECT_TRUE(loop.serviceHost->ReceivedEntries().empty());
    ExpectServiceWorks(loop);

    // A call nested far deeper than any real one gets a SOAP Fault.
    Loopback deepLoop;
    const std::string deep = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                             "<BeginSession xmlns=\"http://webservices.galileo.com\"><Profile>"
                             + Nested(100000) + "</Profile></BeginSession></soap:Body></soap:Envelope>";
    RawClient client(deepLoop.port);
    client.Send(Post(soap::kBeginSession, deep));
    EXPECT_TRUE(Until([&client] { return client.received.contains("</soap:Envelope>"); }));
    // A nesting depth too great to parse is answered as a SOAP Fault with status 500, not as 413.
    EXPECT_TRUE(client.received.startsWith("HTTP/1.1 500 "));
    EXPECT_TRUE(client.received.contains("nests elements more than")) << client.received.data();
    ExpectServiceWorks(deepLoop);
}

TEST(ServiceLimitsTest, ConnectionsWithoutAWholeRequestAreClosedAtTheTimeOut)
{
    simservice::SimServiceOptions options;
    // Connections that have not delivered a whole request within 300 ms are closed.
    options.requestTimeoutMs = 300;
    Loopback loop(options);

    struct Case {
        const char* name;
        QByteArray sent;
        bool answered;
    };
    const Case cases[] = {
        {"nothing sent", "", false},
        {"half a header", "POST /XMLSelect/soap HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le", false},
        {"part of the body", Head(soap::kBeginSession, "Content-Length: 1000") + "<soap:Envelope", false},
        {"a whole call, then nothing more", Post(soap::kBeginSession, soap::BuildBeginSession("P7ZZ")), true},
    };
    for (const Case& c : cases) {
        RawClient client(loop.port);
        client.Send(c.sent);
        // Every case waits for the service to close the connection. Only the whole call gets a 200
        // answer before the close.
        EXPECT_TRUE(Until([&client] { return client.closed; })) << c.name;
        EXPECT_EQ(client.received.startsWith("HTTP/1.1 200 "), c.answered) << c.name;
    }

    // An answer the service itself makes late still goes out.
    simservice::HttpFault late;
    late.kind = simservice::HttpFault::Kind::Delay;
    // 900 ms is three times the request time-out. The answer still arrives, so the time-out covers
    // only receiving the request, not answering it.
    late.delayMs = 900;
    loop.service->AddFault(late);
    RawClient client(loop.port);
    client.Send(Post(soap::kBeginSession, soap::BuildBeginSession("P7ZZ")));
    EXPECT_TRUE(Until([&client] { return client.received.contains("</soap:Envelope>") || client.closed; }));
    EXPECT_TRUE(client.received.startsWith("HTTP/1.1 200 ")) << client.received.data();

    ExpectServiceWorks(loop);
}

} // namespace
} // namespace tolvik::test
