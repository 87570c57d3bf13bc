/*
 * Gives AuthRepository::acceptTerms a type of its own; the inherited execute() forwards to it.
 */
#pragma once

#include "domain/repositories/auth_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class AcceptTermsUseCase : public RepositoryCall<&AuthRepository::acceptTerms> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
