// AppDatabase and the traffic repository over it: protocol choices, traffic rows with their one
// checkpoint saved together, and local proxies in creation order.
#include "data/local_db/local_database_exception.h"
#include "data/local_db/proxy_traffic_repository_impl.h"
#include "data/local_db/tests/local_db_fixture.h"
#include "testing/support/run_task.h"

using namespace tervane::data;
using namespace tervane::data::testing;
using tervane::domain::ProxyTrafficCheckpointModel;
using tervane::domain::ProxyTrafficModel;
using tervane::testing::runTask;

namespace {

using AppDatabaseTest = LocalDbTest;

// Proxy 57 is saved twice and ends up with one record holding the later choice. Proxy 8 is saved
// last but expected first, so the list follows the proxy id and not the order of saving.
TEST_F(AppDatabaseTest, ProtocolChoicesReplacePerProxyAndAreDeletedTogether)
{
    runTask(database->saveProxyType(57, QStringLiteral("HTTP")));
    runTask(database->saveProxyType(57, QStringLiteral("VLESS")));
    runTask(database->saveProxyType(8, QStringLiteral("SOCKS5")));
    EXPECT_EQ(runTask(database->getAllProxyTypes()),
        (QList<ProxyProtocolChoice>{{8, QStringLiteral("SOCKS5")}, {57, QStringLiteral("VLESS")}}));

    runTask(database->deleteAllProxyTypes());
    EXPECT_TRUE(runTask(database->getAllProxyTypes()).isEmpty());
}

// The arguments are the key's total, the core's counter and the key. The numbers fit together: the
// counter grows by 150 from 1'000 to 1'150 while guest:1 grows from 100 to 250, then by 40 for
// guest:2.
TEST_F(AppDatabaseTest, TrafficSavesReplaceTheKeysTotalAndMoveTheOneCheckpoint)
{
    runTask(database->saveProxyTraffic(100, 1'000, QStringLiteral("guest:1")));
    runTask(database->saveProxyTraffic(250, 1'150, QStringLiteral("guest:1")));
    runTask(database->saveProxyTraffic(40, 1'190, QStringLiteral("guest:2")));

    const auto rows = runTask(database->getAllProxyTraffic());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).trafficKey, QStringLiteral("guest:1"));
    EXPECT_EQ(rows.at(0).downloadedBytes, 250) << "the stored total is replaced, not added to";
    EXPECT_EQ(rows.at(1).downloadedBytes, 40);
    // Three saves under two keys leave a single checkpoint, with id 1, which belongs to the last
    // save.
    EXPECT_EQ(runTask(database->getProxyTrafficCheckpoint()),
        (ProxyTrafficCheckpointLocal{
            .id = 1, .trafficKey = QStringLiteral("guest:2"), .singboxDownloadedBytes = 1'190}));

    runTask(database->clearProxyTrafficCheckpoint());
    EXPECT_FALSE(runTask(database->getProxyTrafficCheckpoint()));
    EXPECT_EQ(runTask(database->getAllProxyTraffic()).size(), 2) << "traffic rows are never deleted";
}

// The planted fault hits only the checkpoint's table, so the traffic row's own write could
// succeed. Its total must still be 100 and not 900 afterwards, which holds only if both writes
// share a transaction.
TEST_F(AppDatabaseTest, ATrafficRowIsNeverStoredWithoutItsCheckpoint)
{
    runTask(database->saveProxyTraffic(100, 1'000, QStringLiteral("guest:1")));
    // Planted after the first save, which would otherwise fail too and leave no earlier state to
    // compare with.
    failWritesTo(EntityBinding<ProxyTrafficCheckpointLocal>::definition());

    EXPECT_THROW(runTask(database->saveProxyTraffic(900, 9'000, QStringLiteral("guest:1"))), LocalDatabaseException);

    // Reading through a new connection shows what the file really holds. The trigger is still in
    // the file, but it stops only inserts and updates, not these reads.
    reopen();
    const auto rows = runTask(database->getAllProxyTraffic());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().downloadedBytes, 100);
    EXPECT_EQ(runTask(database->getProxyTrafficCheckpoint())->singboxDownloadedBytes, 1'000);
}

// The two models carry different keys on purpose: guest:9 must vanish and guest:4 must come back,
// with the counter of 5'000 unchanged.
TEST_F(AppDatabaseTest, TrafficRepositoryKeysTheCheckpointByTheRowAndReadsItBack)
{
    ProxyTrafficRepositoryImpl repository(database);
    EXPECT_FALSE(runTask(repository.fetchCheckpoint()));

    runTask(repository.save(
        ProxyTrafficCheckpointModel{.trafficKey = QStringLiteral("guest:9"), .singboxDownloadedBytes = 5'000},
        ProxyTrafficModel{.trafficKey = QStringLiteral("guest:4"), .downloadedBytes = 700}));

    EXPECT_EQ(runTask(repository.fetchCheckpoint()),
        (ProxyTrafficCheckpointModel{.trafficKey = QStringLiteral("guest:4"), .singboxDownloadedBytes = 5'000}));
    EXPECT_EQ(runTask(repository.fetchAll()),
        (QList<ProxyTrafficModel>{{.trafficKey = QStringLiteral("guest:4"), .downloadedBytes = 700}}));
    runTask(repository.clearCheckpoint());
    EXPECT_FALSE(runTask(repository.fetchCheckpoint()));
}

// Saved in the order 3'000, 1'000, 2'000, 2'000 ms, so neither insertion order nor its reverse
// gives the expected list. The two equal times check that tie-a, added first, stays ahead of
// tie-b.
TEST_F(AppDatabaseTest, LocalProxiesListOldestFirstAndEqualTimesInTheOrderAdded)
{
    const auto at = [](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); };
    LocalProxyLocal late{.name = QStringLiteral("late"), .createdAt = at(3'000)};
    LocalProxyLocal early{.name = QStringLiteral("early"), .createdAt = at(1'000)};
    LocalProxyLocal tieA{.name = QStringLiteral("tie-a"), .createdAt = at(2'000)};
    LocalProxyLocal tieB{.name = QStringLiteral("tie-b"), .createdAt = at(2'000)};
    // Pointers hand over the objects themselves and not copies, because early.id is needed below
    // to delete the saved record.
    for (LocalProxyLocal *proxy : {&late, &early, &tieA, &tieB})
        database->saveLocalProxy(*proxy);

    QStringList names;
    for (const auto &proxy : database->getAllLocalProxies())
        names.append(proxy.name);
    EXPECT_EQ(names,
        (QStringList{
            QStringLiteral("early"), QStringLiteral("tie-a"), QStringLiteral("tie-b"), QStringLiteral("late")}));

    // The first call reports that a record was removed; the second finds none and returns false
    // without throwing.
    EXPECT_TRUE(database->deleteLocalProxy(early.id));
    EXPECT_FALSE(database->deleteLocalProxy(early.id));
    EXPECT_FALSE(database->getLocalProxy(early.id));
}

} // namespace
