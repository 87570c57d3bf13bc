#pragma once

#include "domain/entities/proxy_traffic_checkpoint_model.h"
#include "domain/entities/proxy_traffic_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

namespace tervane::domain {

// Traffic counted for local proxies, kept in the local database.
class ProxyTrafficRepository {
public:
    virtual ~ProxyTrafficRepository() = default;

    virtual QCoro::Task<QList<ProxyTrafficModel>> fetchAll() = 0;
    // The checkpoint and the traffic row are saved together.
    virtual QCoro::Task<> save(ProxyTrafficCheckpointModel checkpoint, ProxyTrafficModel traffic) = 0;
    virtual QCoro::Task<std::optional<ProxyTrafficCheckpointModel>> fetchCheckpoint() = 0;
    virtual QCoro::Task<> clearCheckpoint() = 0;
};

} // namespace tervane::domain
