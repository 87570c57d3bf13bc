/*
 * Binds RepositoryCall to SettingsRepository::changeFlagPushNotification at compile time and
 * inherits its constructors, adding no logic.
 */
#pragma once

#include "domain/repositories/settings_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class ChangeFlagPushNotificationUseCase : public RepositoryCall<&SettingsRepository::changeFlagPushNotification> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
