/*
 * Reads the id of the selected local proxy from the LocalProxyRepository; the optional is passed
 * through, so a missing id stays distinct from any number.
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchSelectedLocalProxyIdUseCase {
public:
    explicit FetchSelectedLocalProxyIdUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<std::optional<qint64>> execute() const
    {
        return _repository->fetchSelectedId();
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
