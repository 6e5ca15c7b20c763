#pragma once
// The proxies for the web service, looked up once per session. The
// transport asks whenever it opens a connection; the system's lookup behind
// it (environment, desktop settings, a PAC script) costs tens of microseconds
// of CPU and a hop to the lookup's own thread each time, for an answer that
// stays the same for the one endpoint of a session. The answer is the system's or the
// application's own, kept as it came, so an agency's proxy is used as before.
#include <QNetworkProxyFactory>
#include <QUrl>

#include <mutex>
#include <utility>
#include <vector>

namespace tolvik::xmlselect {

class SessionProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

private:
    std::mutex m_mutex;
    std::vector<std::pair<QUrl, QList<QNetworkProxy>>> m_known;
};

} // namespace tolvik::xmlselect
