/*
 * Wraps DirectoryRepository::fetchCountries in a type that can be forward-declared and injected by
 * name.
 */
#pragma once

#include "domain/repositories/directory_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchCountriesUseCase : public RepositoryCall<&DirectoryRepository::fetchCountries> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
