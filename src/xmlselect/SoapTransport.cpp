#include "xmlselect/SoapTransport.h"

#include "xmlselect/RepaintHold.h"
#include "xmlselect/SessionProxies.h"
#include "xmlselect/SoapMessages.h"
#include "xmlselect/XmlSelectErrors.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace tolvik::xmlselect {

namespace {

// The body of one call, readable once from the start. Qt's HTTP layer silently
// sends a request again when the connection closes before the answer; for a
// terminal entry that may already have run on the host that could store a
// fare or a receivable twice. Once the body has been read to its end it
// refuses to rewind, so such a call fails instead (ContentReSendError).
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    bool seek(qint64 position) override
    {
        if (m_readToEnd && position != pos())
            return false;
        return QIODevice::seek(position);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_data.size() - pos());
        if (count <= 0)
            return 0;
        std::memcpy(data, m_data.constData() + pos(), static_cast<std::size_t>(count));
        if (pos() + count >= m_data.size())
            m_readToEnd = true;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    bool m_readToEnd = false;
};

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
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

SoapTransport::SoapTransport(QUrl endpoint, std::string user, std::string password, int timeoutMs)
    : m_endpoint(std::move(endpoint)),
      m_endpointForMessages(m_endpoint.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString()),
      m_call(m_endpoint),
      m_timeoutMs(timeoutMs)
{
    const QByteArray pair = QByteArray::fromStdString(user) + ':' + QByteArray::fromStdString(password);
    m_authorization = "Basic " + pair.toBase64();
    // Keep the password out of the process memory where it is not needed.
    password.assign(password.size(), '\0');

    m_network.setProxyFactory(new SessionProxies);
    m_call.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    m_call.setRawHeader("Authorization", m_authorization);
    // A redirect could carry the password elsewhere: none is followed.
    m_call.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
}

HttpAnswer SoapTransport::Post(const std::string& method, const std::string& envelope, int timeoutMs)
{
    m_call.setRawHeader("SOAPAction", QByteArray::fromStdString(soap::SoapAction(method)));
    auto* body = new OneShotBody(QByteArray::fromStdString(envelope));
    m_call.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
    QNetworkReply* reply = m_network.post(m_call, body);
    body->setParent(reply);
    return Wait(reply, timeoutMs);
}

HttpAnswer SoapTransport::Get(const std::string& path)
{
    QUrl url = m_endpoint;
    url.setPath(QString::fromStdString(path));
    url.setQuery(QString());
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", m_authorization);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return Wait(m_network.get(request), m_timeoutMs);
}

HttpAnswer SoapTransport::Wait(QNetworkReply* reply, int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool encrypted = false;
    const bool secure = m_endpoint.scheme() == QLatin1String("https");
    if (secure)
        QObject::connect(reply, &QNetworkReply::encrypted, &loop, [&encrypted] { encrypted = true; });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    if (!reply->isFinished()) {
        const RepaintHold hold;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();

    const QNetworkReply::NetworkError error = reply->error();
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!timedOut)
        answer.body = reply->readAll().toStdString();
    if (answer.status != 0 && !timedOut) {
        reply->deleteLater();
        return answer; // an HTTP answer, good or bad: the caller judges it
    }
    const QString errorText = reply->errorString();
    reply->deleteLater();

    const std::string& where = EndpointForMessages();
    if (timedOut)
        throw Failure(FailureKind::Timeout,
                      "The XML Select service at " + where + " did not answer within "
                          + std::to_string((timeoutMs + 999) / 1000)
                          + " seconds. Check the network; if the host is slow, try again. "
                            "The last entry may or may not have reached the host: check the booking.");
    // A server that cuts the connection during the handshake refused TLS.
    const bool handshakeFailed = secure && !encrypted
                                 && (error == QNetworkReply::SslHandshakeFailedError
                                     || error == QNetworkReply::RemoteHostClosedError);
    if (handshakeFailed)
        throw Failure(FailureKind::TlsFailure,
                      "The secure connection to " + where + " was refused (" + errorText.toStdString()
                          + "). Check the computer's date and time, the https address in XmlSelectEndpoint of "
                            "test.ini and the service's certificate with your IT support.");
    if (error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::ContentReSendError)
        throw Failure(FailureKind::ConnectionDropped,
                      "The XML Select service at " + where
                          + " closed the connection before answering. The last entry may or may not have reached the "
                            "host: check the booking, then try again.");
    throw Failure(FailureKind::NoConnection,
                  "Cannot reach the XML Select service at " + where + " (" + errorText.toStdString()
                      + "). Check the network connection and XmlSelectEndpoint in test.ini.");
}

} // namespace tolvik::xmlselect
