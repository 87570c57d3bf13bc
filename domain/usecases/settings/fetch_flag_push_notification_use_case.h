/*
 * Reads the push notification flag through the settings repository and returns its task. The bool
 * inside the Result is the flag itself, so false is not a failure.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class FetchFlagPushNotificationUseCase {
public:
    explicit FetchFlagPushNotificationUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute() const
    {
        return _repository->fetchFlagPushNotification();
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
