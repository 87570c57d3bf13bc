/*
 * Moves a caller-built body into the repository's createTags call and returns its task. The body's
 * fields are not checked here, so the caller must fill them.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class CreateTagUseCase {
public:
    explicit CreateTagUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(BodyMap body) const
    {
        return _repository->createTags(std::move(body));
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
