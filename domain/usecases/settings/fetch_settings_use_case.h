/*
 * Returns the task of the repository's fetchSettingsUser. Despite its name, executeMock holds no
 * canned data: the injected repository alone decides what comes back.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class FetchSettingsUseCase {
public:
    explicit FetchSettingsUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<SettingsModel>> executeMock() const
    {
        return _repository->fetchSettingsUser();
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
