#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchLocalProxyPasswordUseCase {
public:
    explicit FetchLocalProxyPasswordUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<std::optional<QString>> execute(QString secretId) const
    {
        return _repository->fetchPassword(std::move(secretId));
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
