/*
 * Fetches a proxy count for a query from the ProxyRepository; the number sits inside a Result, so
 * a failure can be told from a count of zero.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchProxyCountUseCase {
public:
    explicit FetchProxyCountUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<qint64>> execute(QueryMap query) const
    {
        return _repository->fetchProxyCount(std::move(query));
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
