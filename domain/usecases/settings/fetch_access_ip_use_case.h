/*
 * Binds RepositoryCall to SettingsRepository::fetchAccessIp at compile time and inherits its
 * constructors, with no logic added.
 */
#pragma once

#include "domain/repositories/settings_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchAccessIpUseCase : public RepositoryCall<&SettingsRepository::fetchAccessIp> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
