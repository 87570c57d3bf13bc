/*
 * Binds RepositoryCall to SettingsRepository::fetchTags at compile time and inherits its
 * constructors, with no logic added.
 */
#pragma once

#include "domain/repositories/settings_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchTagsUseCase : public RepositoryCall<&SettingsRepository::fetchTags> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
