/*
 * Fetches a page of proxy ids from the ProxyRepository; the ids come in the same pagination
 * wrapper as full models, so one call need not give all.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchProxyIdsUseCase {
public:
    explicit FetchProxyIdsUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<PaginationResponseModel<qint64>>> execute(QueryMap query) const
    {
        return _repository->fetchProxyIds(std::move(query));
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
