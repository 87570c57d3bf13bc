/*
 * Sends the id of the newly selected proxy to the ProxyRepository; the id is a plain qint64, so
 * this call has no empty value for "none".
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class PutIdSelectedProxyUseCase {
public:
    explicit PutIdSelectedProxyUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(qint64 proxyId) const
    {
        return _repository->putIdSelectedProxy(proxyId);
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
