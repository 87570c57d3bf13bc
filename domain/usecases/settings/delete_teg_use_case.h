/*
 * Binds RepositoryCall to SettingsRepository::deleteTags at compile time and inherits its
 * constructors, with no logic added.
 */
#pragma once

#include "domain/repositories/settings_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class DeleteTegUseCase : public RepositoryCall<&SettingsRepository::deleteTags> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
