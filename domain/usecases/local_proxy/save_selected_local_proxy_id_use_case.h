/*
 * Stores the selected local proxy id through the LocalProxyRepository; std::nullopt is accepted
 * and forwarded too, and the repository's bool goes back to the caller unchanged.
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class SaveSelectedLocalProxyIdUseCase {
public:
    explicit SaveSelectedLocalProxyIdUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<bool> execute(std::optional<qint64> localId) const
    {
        return _repository->saveSelectedId(localId);
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
