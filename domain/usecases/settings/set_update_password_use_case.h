/*
 * Moves a caller-built body into the repository's updatePassword call and returns its task. No
 * password rule is applied here, so the body goes on exactly as given.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class SetUpdatePasswordUseCase {
public:
    explicit SetUpdatePasswordUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(BodyMap body) const
    {
        return _repository->updatePassword(std::move(body));
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
