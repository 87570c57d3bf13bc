#pragma once

#include "domain/repositories/proxy_traffic_repository.h"

#include <memory>

namespace tervane::data {

class AppDatabase;

// Traffic rows and the one checkpoint of the core's counter, as domain values. Nothing is cached.
class ProxyTrafficRepositoryImpl final : public domain::ProxyTrafficRepository {
public:
    explicit ProxyTrafficRepositoryImpl(std::shared_ptr<AppDatabase> database);

    QCoro::Task<QList<domain::ProxyTrafficModel>> fetchAll() override;
    // The checkpoint is stored under the traffic row's key; the checkpoint model's own key is
    // not used. Row and checkpoint are written in one transaction.
    QCoro::Task<> save(domain::ProxyTrafficCheckpointModel checkpoint, domain::ProxyTrafficModel traffic) override;
    QCoro::Task<std::optional<domain::ProxyTrafficCheckpointModel>> fetchCheckpoint() override;
    QCoro::Task<> clearCheckpoint() override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace tervane::data
