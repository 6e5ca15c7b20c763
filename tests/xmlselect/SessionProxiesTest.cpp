// The session's proxies: the application's or system's own answer, looked up
// once per address.
#include "xmlselect/SessionProxies.h"

#include <gtest/gtest.h>

namespace tolvik::test {
namespace {

using xmlselect::SessionProxies;

// Stands in for the system's lookup: the agency's proxy for every address, counting the lookups.
class AgencyProxy : public QNetworkProxyFactory {
public:
    explicit AgencyProxy(int& lookups) : m_lookups(lookups) {}
    // Returns two entries: the agency's HTTP proxy, then a direct entry for the asked host. Tests
    // can then compare whole lists and also read the first entry's host name.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        ++m_lookups;
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.agency.example"), 3128),
                QNetworkProxy(QNetworkProxy::NoProxy, query.peerHostName())};
    }

private:
    // Refers to the fixture's counter, so the factory can count into a field the test reads. The
    // factory itself is handed to Qt.
    int& m_lookups;
};

class SessionProxiesTest : public ::testing::Test {
protected:
    // Installed before each test, so every lookup made while the test runs, including the test's
    // own proxyForQuery calls, goes through the counting factory. TearDown's null puts the default
    // back.
    void SetUp() override { QNetworkProxyFactory::setApplicationProxyFactory(new AgencyProxy(lookups)); }
    void TearDown() override { QNetworkProxyFactory::setApplicationProxyFactory(nullptr); }

    int lookups = 0;
    // Built anew for each test, so an answer kept by one test never reaches the next.
    SessionProxies proxies;
};

const QNetworkProxyQuery kService(QUrl(QStringLiteral("https://xmlselect.example/XMLSelect")));

TEST_F(SessionProxiesTest, AnswersAsTheSystemDoesLookingUpEachAddressOnce)
{
    // The expected list comes from the system lookup itself, which costs one lookup, so the
    // counter is reset after it.
    const QList<QNetworkProxy> agencys = QNetworkProxyFactory::proxyForQuery(kService);
    lookups = 0;
    EXPECT_EQ(proxies.queryProxy(kService), agencys);
    EXPECT_EQ(proxies.queryProxy(kService), agencys);
    // A query rebuilt from the same URL counts as the same address, so it is answered without a
    // lookup.
    EXPECT_EQ(proxies.queryProxy(QNetworkProxyQuery(kService.url())), agencys);
    EXPECT_EQ(lookups, 1);

    const QNetworkProxyQuery page(QUrl(QStringLiteral("https://xmlselect.example/rehearsal/state")));
    // The session's first query for this address makes 2 lookups, and proxyForQuery's own lookup
    // makes 3. The repeated queryProxy on the next line adds none.
    EXPECT_EQ(proxies.queryProxy(page), QNetworkProxyFactory::proxyForQuery(page));
    EXPECT_EQ(proxies.queryProxy(page).first().hostName(), QStringLiteral("proxy.agency.example"));
    EXPECT_EQ(lookups, 3) << "a second address is looked up once of its own";
}

TEST_F(SessionProxiesTest, LooksUpOtherKindsOfQueryEachTime)
{
    // A host-and-port query carries no URL; such queries must reach the lookup every time, so two
    // calls make two lookups.
    const QNetworkProxyQuery socket(QStringLiteral("xmlselect.example"), 443);
    proxies.queryProxy(socket);
    proxies.queryProxy(socket);
    EXPECT_EQ(lookups, 2);
}

} // namespace
} // namespace tolvik::test
