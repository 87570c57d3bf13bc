/*
 * Carries traffic totals and the checkpoint between the domain models and the database's own
 * records, field by field, with each call going straight to the database.
 */
#include "data/local_db/proxy_traffic_repository_impl.h"

#include "data/local_db/app_database.h"

namespace tervane::data {

ProxyTrafficRepositoryImpl::ProxyTrafficRepositoryImpl(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QCoro::Task<QList<domain::ProxyTrafficModel>> ProxyTrafficRepositoryImpl::fetchAll()
{
    const auto rows = co_await _database->getAllProxyTraffic();
    QList<domain::ProxyTrafficModel> traffic;
    traffic.reserve(rows.size());
    for (const auto &row : rows)
        traffic.append(domain::ProxyTrafficModel{.trafficKey = row.trafficKey, .downloadedBytes = row.downloadedBytes});
    co_return traffic;
}

// Both models are taken by value, so the coroutine holds its own copies while it is suspended.
QCoro::Task<> ProxyTrafficRepositoryImpl::save(
    domain::ProxyTrafficCheckpointModel checkpoint, domain::ProxyTrafficModel traffic)
{
    co_await _database->saveProxyTraffic(
        traffic.downloadedBytes, checkpoint.singboxDownloadedBytes, traffic.trafficKey);
}

QCoro::Task<std::optional<domain::ProxyTrafficCheckpointModel>> ProxyTrafficRepositoryImpl::fetchCheckpoint()
{
    // An empty result means that no checkpoint is stored; it is passed on as such, so the caller
    // can tell it from a checkpoint at 0 bytes.
    const auto stored = co_await _database->getProxyTrafficCheckpoint();
    if (!stored)
        co_return std::nullopt;
    co_return domain::ProxyTrafficCheckpointModel{
        .trafficKey = stored->trafficKey, .singboxDownloadedBytes = stored->singboxDownloadedBytes};
}

QCoro::Task<> ProxyTrafficRepositoryImpl::clearCheckpoint()
{
    co_await _database->clearProxyTrafficCheckpoint();
}

} // namespace tervane::data
