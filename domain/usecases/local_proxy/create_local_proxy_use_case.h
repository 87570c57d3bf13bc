/*
 * Creates a local proxy through the LocalProxyRepository; the password travels beside the model as
 * its own argument, and the model the repository gives back is returned to the caller.
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class CreateLocalProxyUseCase {
public:
    explicit CreateLocalProxyUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<LocalProxyModel> execute(LocalProxyModel proxy, QString password) const
    {
        return _repository->create(std::move(proxy), std::move(password));
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
