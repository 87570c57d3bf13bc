/*
 * Sends a JSON set of proxy type changes to the ProxyRepository; its shape is not checked here, so
 * the caller must build what the repository expects.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class ChangeTypeProxyUseCase {
public:
    explicit ChangeTypeProxyUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(shared::Json changes) const
    {
        return _repository->changeTypeProxy(std::move(changes));
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
