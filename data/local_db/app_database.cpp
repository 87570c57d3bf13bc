/*
 * Stores proxy protocol choices, traffic totals with their checkpoint, and local proxies, through
 * typed boxes taken from one shared ObjectStore. The coroutine methods wrap plain synchronous
 * calls, and the private put methods hold the writing logic behind two of them. Writes that belong
 * together run inside one write transaction of the store, so they take effect or fail as one.
 */
#include "data/local_db/app_database.h"

#include "data/local_db/object_store.h"

#include <algorithm>

namespace tervane::data {

namespace {

// The one checkpoint record.
constexpr qint64 checkpointId = 1;

} // namespace

AppDatabase::AppDatabase(std::shared_ptr<ObjectStore> store)
    : _store(std::move(store))
{
}

// Changes the record found for the proxy, or starts one with this proxy id. The id is
// self-assigned, so the put inserts or updates under that same id.
void AppDatabase::putProxyType(qint64 proxyId, const QString &type)
{
    auto box = _store->box<ProxyLocalState>();
    auto record = box.query(query_properties::proxyLocalStateProxyId().equals(proxyId))
                      .findFirst()
                      .value_or(ProxyLocalState{.proxyId = proxyId, .type = {}});
    record.type = type;
    box.put(record);
}

QCoro::Task<> AppDatabase::saveProxyType(qint64 proxyId, QString type)
{
    putProxyType(proxyId, type);
    co_return;
}

QCoro::Task<QList<ProxyProtocolChoice>> AppDatabase::getAllProxyTypes()
{
    QList<ProxyProtocolChoice> choices;
    for (const auto &record : _store->box<ProxyLocalState>().getAll())
        choices.append(ProxyProtocolChoice{.proxyId = record.proxyId, .type = record.type});
    co_return choices;
}

QCoro::Task<> AppDatabase::deleteAllProxyTypes()
{
    _store->box<ProxyLocalState>().removeAll();
    co_return;
}

void AppDatabase::putProxyTraffic(qint64 downloadedBytes, qint64 singboxDownloadedBytes, const QString &trafficKey)
{
    _store->runInTransaction(ObjectStore::TxMode::write, [&] {
        auto traffic = _store->box<ProxyTrafficLocal>();
        // The row id has to be looked up, because callers know the traffic key alone. Putting a
        // stored key with id 0 would be an insert and would fail on the unique trafficKey; with
        // the found id it updates that row.
        const auto existing
            = traffic.query(query_properties::proxyTrafficLocalTrafficKey().equals(trafficKey)).findFirst();
        ProxyTrafficLocal row{
            .id = existing ? existing->id : 0, .trafficKey = trafficKey, .downloadedBytes = downloadedBytes};
        traffic.put(row);
        // The fixed id makes this put overwrite the previous checkpoint, whichever key it belonged
        // to.
        ProxyTrafficCheckpointLocal checkpoint{
            .id = checkpointId, .trafficKey = trafficKey, .singboxDownloadedBytes = singboxDownloadedBytes};
        _store->box<ProxyTrafficCheckpointLocal>().put(checkpoint);
    });
}

QCoro::Task<> AppDatabase::saveProxyTraffic(qint64 downloadedBytes, qint64 singboxDownloadedBytes, QString trafficKey)
{
    putProxyTraffic(downloadedBytes, singboxDownloadedBytes, trafficKey);
    co_return;
}

QCoro::Task<std::optional<ProxyTrafficCheckpointLocal>> AppDatabase::getProxyTrafficCheckpoint()
{
    auto checkpoint = _store->box<ProxyTrafficCheckpointLocal>().get(checkpointId);
    co_return checkpoint;
}

QCoro::Task<> AppDatabase::clearProxyTrafficCheckpoint()
{
    _store->box<ProxyTrafficCheckpointLocal>().remove(checkpointId);
    co_return;
}

QCoro::Task<QList<ProxyTrafficLocal>> AppDatabase::getAllProxyTraffic()
{
    auto rows = _store->box<ProxyTrafficLocal>().getAll();
    co_return rows;
}

qint64 AppDatabase::saveLocalProxy(LocalProxyLocal &proxy)
{
    return _store->box<LocalProxyLocal>().put(proxy);
}

// Puts the record twice: first to learn its id, then with the secretId made from that id. The
// second put finds the id set and updates the same row.
qint64 AppDatabase::insertLocalProxy(LocalProxyLocal &proxy, const std::function<QString(qint64)> &secretIdFor)
{
    return _store->runInTransaction(ObjectStore::TxMode::write, [&] {
        LocalProxyLocal inserted = proxy;
        // An id left in the caller's object would turn the insert into an update of an existing
        // record.
        inserted.id = 0;
        auto box = _store->box<LocalProxyLocal>();
        const qint64 id = box.put(inserted);
        inserted.secretId = secretIdFor(id);
        box.put(inserted);
        // Assigned after both puts, so the caller's object is unchanged if secretIdFor or a put
        // throws.
        proxy = inserted;
        return id;
    });
}

qint64 AppDatabase::reserveLocalProxyId()
{
    return _store->box<LocalProxyLocal>().reserveId();
}

std::optional<LocalProxyLocal> AppDatabase::getLocalProxy(qint64 id)
{
    return _store->box<LocalProxyLocal>().get(id);
}

bool AppDatabase::deleteLocalProxy(qint64 id)
{
    return _store->box<LocalProxyLocal>().remove(id);
}

QList<LocalProxyLocal> AppDatabase::getAllLocalProxies()
{
    auto proxies = _store->box<LocalProxyLocal>().getAll();
    // The box returns rows by id, and a stable sort keeps that order for equal times. Ids 1, 2, 3
    // created at 20, 10, 20 come out as 2, 1, 3.
    std::stable_sort(proxies.begin(), proxies.end(),
        [](const LocalProxyLocal &left, const LocalProxyLocal &right) { return left.createdAt < right.createdAt; });
    return proxies;
}

} // namespace tervane::data
