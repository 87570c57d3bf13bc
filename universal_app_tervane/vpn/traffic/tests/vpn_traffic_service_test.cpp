// Traffic accounting of local proxies over a scripted core and the real local database: counter
// restarts, checkpoints across a restart of the program, remote keys, and readings that are
// absent (all zero) rather than totals.
#include "data/local_db/app_database.h"
#include "data/local_db/local_entities.h"
#include "data/local_db/object_store.h"
#include "data/local_db/proxy_traffic_repository_impl.h"
#include "domain/usecases/traffic/clear_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_use_case.h"
#include "domain/usecases/traffic/save_proxy_traffic_use_case.h"
#include "testing/support/run_task.h"
#include "vpn/core/tests/fake_vpn_core_client.h"
#include "vpn/traffic/proxy_traffic_key.h"
#include "vpn/traffic/vpn_traffic_service.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tervane;
using namespace tervane::app;
using namespace tervane::app::testing;
using tervane::testing::runTask;

namespace {

using Totals = QMap<QString, qint64>;

const QString guest1 = ProxyTrafficKey::guest(1);
const QString guest2 = ProxyTrafficKey::guest(2);
const QString remote5 = ProxyTrafficKey::remote(5);

// A program with its traffic service, a scripted daemon and a local database in a folder of its own.
struct TrafficRig {
    // A fresh start of the program: a new core and a new service over the same database. The
    // daemon (and its counter) goes on as it was.
    void restart()
    {
        service.reset();
        core = ProxyVpnCore::create(
            {.client = client, .clock = clock, .platformSupported = true, .output = [](const QString &) {}});
        const auto repository = std::make_shared<data::ProxyTrafficRepositoryImpl>(database);
        service = std::make_unique<VpnTrafficService>(std::make_shared<domain::FetchProxyTrafficUseCase>(repository),
            std::make_shared<domain::FetchProxyTrafficCheckpointUseCase>(repository),
            std::make_shared<domain::SaveProxyTrafficUseCase>(repository),
            std::make_shared<domain::ClearProxyTrafficCheckpointUseCase>(repository));
        runTask(service->initialize(core));
    }

    // The core's last reading, without a stream event (as getTrafficStats would find it).
    void current(qint64 total, qint64 rate = 10) { client->traffic = {.downlink = rate, .downlinkTotal = total}; }
    // A reading on the traffic stream; it also becomes the last reading.
    void reading(qint64 total, qint64 rate = 10)
    {
        current(total, rate);
        client->trafficReadings.add(client->traffic);
    }
    void startTracking(const QString &key) { runTask(service->startTracking(key, core)); }
    // Tracking `key` starts while the core's last reading is `total`.
    void trackFrom(const QString &key, qint64 total)
    {
        current(total);
        startTracking(key);
    }
    // guest1 counted 9,000 bytes up to a checkpoint at the core's 10,000; then the program starts
    // again over the same database, the daemon running on.
    void restartAfterCheckpoint()
    {
        trackFrom(guest1, 1'000);
        reading(10'000);
        flush();
        restart();
    }
    // guest1 counted 7,000 bytes and stopped; the core still shows the old total, at no rate.
    void stopAfterSession()
    {
        trackFrom(guest1, 1'000);
        reading(8'000);
        stopTracking();
        reading(8'000, 0);
    }
    void switchProxy(const QString &key) { runTask(service->switchProxy(key, core)); }
    void stopTracking() { runTask(service->stopTracking(core)); }
    void flush() { runTask(service->flush(core)); }

    [[nodiscard]] Totals counted() const
    {
        Totals totals;
        const QVariantMap map = service->downloaded();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            totals.insert(it.key(), it.value().toLongLong());
        return totals;
    }
    [[nodiscard]] Totals stored()
    {
        Totals totals;
        for (const auto &row : runTask(database->getAllProxyTraffic()))
            totals.insert(row.trafficKey, row.downloadedBytes);
        return totals;
    }
    [[nodiscard]] std::optional<std::pair<QString, qint64>> storedCheckpoint()
    {
        const auto checkpoint = runTask(database->getProxyTrafficCheckpoint());
        if (!checkpoint)
            return std::nullopt;
        return std::make_pair(checkpoint->trafficKey, checkpoint->singboxDownloadedBytes);
    }

    QTemporaryDir dir;
    std::shared_ptr<data::AppDatabase> database = std::make_shared<data::AppDatabase>(
        data::ObjectStore::open(dir.filePath(QStringLiteral("objectbox")), data::getObjectBoxModel()));
    std::shared_ptr<FakeVpnCoreClient> client = std::make_shared<FakeVpnCoreClient>();
    std::shared_ptr<tervane::testing::FakeClock> clock = std::make_shared<tervane::testing::FakeClock>();
    std::shared_ptr<ProxyVpnCore> core;
    std::unique_ptr<VpnTrafficService> service;
};

struct Case {
    const char *name;
    std::function<void(TrafficRig &)> script;
    Totals counted;
    Totals stored;
    std::optional<std::pair<QString, qint64>> checkpoint;
};

TEST(VpnTrafficService, AccountingEdgeCases)
{
    const std::vector<Case> cases = {
        {"a smaller total means the counter started again",
            [](TrafficRig &c) {
                c.trackFrom(guest1, 1'000);
                c.reading(5'000);
                c.reading(1'200);
            },
            {{guest1, 5'200}}, {}, std::nullopt},
        {"a remote key is never counted nor stored",
            [](TrafficRig &c) {
                c.trackFrom(remote5, 1'000);
                c.reading(5'000);
                c.flush();
                c.stopTracking();
            },
            {}, {}, std::nullopt},
        {"a checkpoint from before a restart credits what the core counted meanwhile",
            [](TrafficRig &c) {
                c.restartAfterCheckpoint();
                c.trackFrom(guest1, 25'000);
            },
            {{guest1, 9'000 + 15'000}}, {{guest1, 9'000}}, std::make_pair(guest1, qint64(10'000))},
        {"a core restarted meanwhile credits its whole new total",
            [](TrafficRig &c) {
                c.restartAfterCheckpoint();
                c.trackFrom(guest1, 3'000);
            },
            {{guest1, 9'000 + 3'000}}, {{guest1, 9'000}}, std::make_pair(guest1, qint64(10'000))},
        {"another key's checkpoint credits nothing",
            [](TrafficRig &c) {
                c.restartAfterCheckpoint();
                c.trackFrom(guest2, 25'000);
                c.reading(26'000);
            },
            {{guest1, 9'000}, {guest2, 1'000}}, {{guest1, 9'000}}, std::make_pair(guest1, qint64(10'000))},
        {"no reading at start measures from the checkpoint, not from zero",
            [](TrafficRig &c) {
                c.restartAfterCheckpoint();
                c.current(0, 0);
                c.startTracking(guest1);
                c.reading(25'000);
            },
            {{guest1, 9'000 + 15'000}}, {{guest1, 9'000}}, std::make_pair(guest1, qint64(10'000))},
        {"an all-zero reading on the stream is no total",
            [](TrafficRig &c) {
                c.trackFrom(guest1, 1'000);
                c.reading(5'000);
                c.reading(0, 0);
                c.reading(5'500);
            },
            {{guest1, 4'500}}, {}, std::nullopt},
        {"a flush without a reading saves what is counted and keeps the counter",
            [](TrafficRig &c) {
                c.trackFrom(guest1, 1'000);
                c.reading(3'000);
                c.current(0, 0);
                c.flush();
                c.reading(3'500);
            },
            {{guest1, 2'500}}, {{guest1, 2'000}}, std::make_pair(guest1, qint64(3'000))},
        {"a switch keeps earlier traffic with the earlier key",
            [](TrafficRig &c) {
                c.trackFrom(guest1, 1'000);
                c.reading(4'000);
                c.current(6'000);
                c.switchProxy(guest2);
                c.reading(7'000);
            },
            {{guest1, 5'000}, {guest2, 1'000}}, {{guest1, 5'000}, {guest2, 0}}, std::make_pair(guest2, qint64(6'000))},
        {"stopping saves the total and forgets the checkpoint",
            [](TrafficRig &c) {
                c.trackFrom(guest1, 1'000);
                c.reading(2'000);
                c.stopTracking();
                c.reading(9'000);
            },
            {{guest1, 1'000}}, {{guest1, 1'000}}, std::nullopt},
        // Each session's counter starts at zero; the last one's total is no baseline for the next.
        {"a reconnect counts the new session whole although the core still shows the old total",
            [](TrafficRig &c) {
                c.stopAfterSession();
                c.startTracking(guest1);
                c.reading(12'000);
            },
            {{guest1, 7'000 + 12'000}}, {{guest1, 7'000}}, std::nullopt},
        {"a reconnect with no reading yet counts the new session from zero",
            [](TrafficRig &c) {
                c.stopAfterSession();
                c.current(0, 0);
                c.startTracking(guest1);
                c.reading(12'000);
            },
            {{guest1, 7'000 + 12'000}}, {{guest1, 7'000}}, std::nullopt},
        {"a stored checkpoint of a remote key is removed at load",
            [](TrafficRig &c) {
                runTask(c.database->saveProxyTraffic(40, 4'000, guest1));
                runTask(c.database->saveProxyTraffic(70, 5'000, remote5));
                c.restart();
            },
            {{guest1, 40}}, {{guest1, 40}, {remote5, 70}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TrafficRig rig;
        rig.restart();
        c.script(rig);
        EXPECT_EQ(rig.counted(), c.counted);
        EXPECT_EQ(rig.stored(), c.stored);
        EXPECT_EQ(rig.storedCheckpoint(), c.checkpoint);
    }
}

TEST(VpnTrafficService, RateFollowsReadingsAndEqualTotalsChangeNothing)
{
    TrafficRig rig;
    rig.restart();
    rig.current(1'000, 50);
    rig.startTracking(guest1);
    EXPECT_EQ(rig.service->currentRate(), 50);

    QSignalSpy totals(rig.service.get(), &VpnTrafficService::downloadedChanged);
    QSignalSpy rate(rig.service.get(), &VpnTrafficService::currentRateChanged);
    rig.reading(1'000, 50);
    EXPECT_EQ(totals.count(), 0) << "a reading equal to the last total changes no total";
    EXPECT_EQ(rate.count(), 0);
    rig.reading(1'400, 70);
    EXPECT_EQ(totals.count(), 1);
    EXPECT_EQ(rig.service->currentRate(), 70);
    EXPECT_EQ(rig.service->downloadedBytes(guest1), 400);
    EXPECT_EQ(rig.service->downloadedBytes(remote5), 0);

    rig.stopTracking();
    EXPECT_EQ(rig.service->currentRate(), 0);
    EXPECT_EQ(rig.service->downloadedBytes(guest1), 400) << "totals stay";
    EXPECT_FALSE(rig.service->activeKey());

    runTask(rig.service->dispose(rig.core));
    rig.reading(9'000, 90);
    EXPECT_EQ(rig.service->currentRate(), 0) << "no readings after dispose";
}

} // namespace
