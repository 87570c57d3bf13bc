/*
 * Starts the repository's clearCheckpoint and returns its task. The task carries no value and no
 * Result, so awaiting it tells the caller only that the call has finished.
 */
#pragma once

#include "domain/repositories/proxy_traffic_repository.h"

#include <memory>

namespace tervane::domain {

class ClearProxyTrafficCheckpointUseCase {
public:
    explicit ClearProxyTrafficCheckpointUseCase(std::shared_ptr<ProxyTrafficRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<> execute() const
    {
        return _repository->clearCheckpoint();
    }

private:
    std::shared_ptr<ProxyTrafficRepository> _repository;
};

} // namespace tervane::domain
