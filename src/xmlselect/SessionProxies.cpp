/*
 * Caches the proxy list per URL for URL requests and passes other query types straight to the
 * system lookup. The mutex guards the cache, and it is not held during the lookup itself.
 */
#include "xmlselect/SessionProxies.h"

#include <algorithm>

namespace tolvik::xmlselect {

QList<QNetworkProxy> SessionProxies::queryProxy(const QNetworkProxyQuery& query)
{
    // Only address lookups are kept: a session asks for one or two addresses.
    if (query.queryType() != QNetworkProxyQuery::UrlRequest)
        return QNetworkProxyFactory::proxyForQuery(query);
    const QUrl url = query.url();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto known = std::find_if(m_known.begin(), m_known.end(),
                                        [&url](const auto& entry) { return entry.first == url; });
        if (known != m_known.end())
            return known->second;
    }
    // The lookup runs without the lock. Two threads asking for the same new URL may both add an
    // entry, and find_if always returns the first one.
    QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(query);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_known.emplace_back(url, proxies);
    return proxies;
}

} // namespace tolvik::xmlselect
