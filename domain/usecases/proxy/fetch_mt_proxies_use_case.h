/*
 * Fetches one page of MtProxyModel entries from the ProxyRepository; the query map is moved on as
 * given, so any paging or filter keys are up to the caller.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchMtProxiesUseCase {
public:
    explicit FetchMtProxiesUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<PaginationResponseModel<MtProxyModel>>> execute(QueryMap query) const
    {
        return _repository->fetchMtProxies(std::move(query));
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
