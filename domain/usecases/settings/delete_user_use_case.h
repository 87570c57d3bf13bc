/*
 * Starts the repository's deleteAccount call and returns its task. There is no confirmation step
 * here, so the caller must have obtained one before execute.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class DeleteUserUseCase {
public:
    explicit DeleteUserUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute() const
    {
        return _repository->deleteAccount();
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
