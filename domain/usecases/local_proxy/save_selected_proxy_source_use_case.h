/*
 * Stores the source of the selected proxy through the LocalProxyRepository; unlike the read side,
 * a source is required here, so this call cannot pass an empty one.
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class SaveSelectedProxySourceUseCase {
public:
    explicit SaveSelectedProxySourceUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<bool> execute(SelectedProxySource source) const
    {
        return _repository->saveSelectedSource(source);
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
