#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchProxyUseCase {
public:
    explicit FetchProxyUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<PaginationResponseModel<ProxyModel>>> execute(QueryMap query) const
    {
        return _repository->fetchProxy(std::move(query));
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
