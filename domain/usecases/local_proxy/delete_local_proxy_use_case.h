/*
 * Deletes the local proxy with the given local id through the LocalProxyRepository; the task
 * carries no value, so it does not tell whether anything was removed.
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class DeleteLocalProxyUseCase {
public:
    explicit DeleteLocalProxyUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<> execute(qint64 localId) const
    {
        return _repository->deleteProxy(localId);
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
