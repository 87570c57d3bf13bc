/*
 * Lists the local proxies held by the LocalProxyRepository; the list comes without a Result around
 * it, so an empty one carries no reason.
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchLocalProxiesUseCase {
public:
    explicit FetchLocalProxiesUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<QList<LocalProxyModel>> execute() const
    {
        return _repository->fetchAll();
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
