/*
 * Reads from the LocalProxyRepository which source the selected proxy comes from; an empty
 * optional is passed on as it is, with no default put in.
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchSelectedProxySourceUseCase {
public:
    explicit FetchSelectedProxySourceUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<std::optional<SelectedProxySource>> execute() const
    {
        return _repository->fetchSelectedSource();
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
