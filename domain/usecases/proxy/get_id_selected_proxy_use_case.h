#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class GetIdSelectedProxyUseCase {
public:
    explicit GetIdSelectedProxyUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<std::optional<qint64>>> execute() const
    {
        return _repository->getIdSelectedProxy();
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
