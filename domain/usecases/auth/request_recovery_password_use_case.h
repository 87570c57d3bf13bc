/*
 * Names AuthRepository::requestRecoveryPassword as a use case; the base's execute() takes that
 * method's body argument and moves it on.
 */
#pragma once

#include "domain/repositories/auth_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class RequestRecoveryPasswordUseCase : public RepositoryCall<&AuthRepository::requestRecoveryPassword> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
