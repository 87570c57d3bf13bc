#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class ChangeFlagPushNotificationUseCase {
public:
    explicit ChangeFlagPushNotificationUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(bool enabled) const
    {
        return _repository->changeFlagPushNotification(enabled);
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
