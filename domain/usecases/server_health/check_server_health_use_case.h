/*
 * Offers ServerHealthRepository::checkServerHealth as a use case; each execute() makes a new call,
 * as nothing is cached here.
 */
#pragma once

#include "domain/repositories/server_health_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class CheckServerHealthUseCase : public RepositoryCall<&ServerHealthRepository::checkServerHealth> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
