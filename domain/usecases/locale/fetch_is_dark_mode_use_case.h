/*
 * Makes LocaleRepository::fetchIsDarkMode available as a type of its own, adding no default.
 */
#pragma once

#include "domain/repositories/locale_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchIsDarkModeUseCase : public RepositoryCall<&LocaleRepository::fetchIsDarkMode> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
