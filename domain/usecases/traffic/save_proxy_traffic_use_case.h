/*
 * Moves a checkpoint and a traffic record into a single repository save call and returns its task.
 * Both travel together, so the repository can treat them as one unit.
 */
#pragma once

#include "domain/repositories/proxy_traffic_repository.h"

#include <memory>

namespace tervane::domain {

class SaveProxyTrafficUseCase {
public:
    explicit SaveProxyTrafficUseCase(std::shared_ptr<ProxyTrafficRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<> execute(ProxyTrafficCheckpointModel checkpoint, ProxyTrafficModel traffic) const
    {
        return _repository->save(std::move(checkpoint), std::move(traffic));
    }

private:
    std::shared_ptr<ProxyTrafficRepository> _repository;
};

} // namespace tervane::domain
