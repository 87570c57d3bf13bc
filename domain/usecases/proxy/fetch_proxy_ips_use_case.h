#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchProxyIpsUseCase {
public:
    explicit FetchProxyIpsUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<PaginationResponseModel<QString>>> execute(QueryMap query) const
    {
        return _repository->fetchProxyIps(std::move(query));
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
