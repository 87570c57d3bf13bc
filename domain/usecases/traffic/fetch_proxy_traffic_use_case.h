/*
 * Returns the task of the repository's fetchAll. It yields a bare list with no Result around it,
 * so an empty list carries no reason for being empty.
 */
#pragma once

#include "domain/repositories/proxy_traffic_repository.h"

#include <memory>

namespace tervane::domain {

class FetchProxyTrafficUseCase {
public:
    explicit FetchProxyTrafficUseCase(std::shared_ptr<ProxyTrafficRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<QList<ProxyTrafficModel>> execute() const
    {
        return _repository->fetchAll();
    }

private:
    std::shared_ptr<ProxyTrafficRepository> _repository;
};

} // namespace tervane::domain
