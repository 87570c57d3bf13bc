// The purchased-proxy list over the fake web API when it is loaded again from its first page (as
// after a purchase) and then paged on: the pages come from one query, so the list has every
// matching proxy once, in the server's order.
#include "app/logic/proxy/proxy_filter.h"
#include "testing/program/program_test.h"
#include "testing/fake_api/areas/area_data.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using tervane::testing::FakeProxyArea;
using tervane::testing::FakeWebApi;

namespace {

class ProxyListReloadTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        // 250 proxies of which every third has expired: 167 active ones, two pages of 100.
        ASSERT_NO_FATAL_FAILURE(openProgram([this](FakeWebApi &server) {
            auto &area = server.state().area<FakeProxyArea>();
            area.generateProxies(250);
            for (qsizetype i = 0; i < area.proxies.size(); ++i) {
                if (i % 3 == 1)
                    area.proxies[i].status = QStringLiteral("expired");
                else
                    activeIds << area.proxies[i].proxy["id"].get<qint64>();
            }
        }));
    }

    [[nodiscard]] QList<qint64> listedIds() const
    {
        QList<qint64> ids;
        for (const auto &proxy : proxyService()->proxyList())
            ids << proxy.id;
        return ids;
    }

    QList<qint64> activeIds;
};

} // namespace

TEST_F(ProxyListReloadTest, AfterTheReloadThatFollowsAPurchaseTheNextPageContinuesTheSameList)
{
    ASSERT_EQ(activeIds.size(), 167);
    ASSERT_NO_FATAL_FAILURE(buildStore());
    ASSERT_EQ(listedIds(), activeIds.mid(0, 100));

    // What a purchase runs, then the list's own paging.
    finish(proxyService()->reloadProxyList());
    EXPECT_EQ(listedIds(), activeIds.mid(0, 100)) << "page 1 holds active proxies only";
    finish(store->loadProxyAsync());
    EXPECT_EQ(listedIds(), activeIds) << "page 2 follows page 1 without gaps or repeats";
    EXPECT_FALSE(proxyService()->isMore());

    // A filter set on the list is the query a later reload keeps.
    ProxyFilter expired;
    expired.status = shared::StatusProxy::expired;
    finish(store->setFilterParameters(expired));
    const QList<qint64> expiredIds = listedIds();
    ASSERT_EQ(expiredIds.size(), 83);
    finish(proxyService()->reloadProxyList());
    EXPECT_EQ(listedIds(), expiredIds);
}
