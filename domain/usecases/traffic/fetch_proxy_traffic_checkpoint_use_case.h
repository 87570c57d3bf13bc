#pragma once

#include "domain/repositories/proxy_traffic_repository.h"

#include <memory>

namespace tervane::domain {

class FetchProxyTrafficCheckpointUseCase {
public:
    explicit FetchProxyTrafficCheckpointUseCase(std::shared_ptr<ProxyTrafficRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<std::optional<ProxyTrafficCheckpointModel>> execute() const
    {
        return _repository->fetchCheckpoint();
    }

private:
    std::shared_ptr<ProxyTrafficRepository> _repository;
};

} // namespace tervane::domain
