/*
 * Writes the localization by way of LocaleRepository::updateLocalization, with no check of the
 * value on the way.
 */
#pragma once

#include "domain/repositories/locale_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class UpdateLocalizationUseCase : public RepositoryCall<&LocaleRepository::updateLocalization> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
