/*
 * Stores a session state through SessionRepository::saveState, the same method
 * RestoreSessionStateUseCase uses for a derived state.
 */
#pragma once

#include "domain/repositories/session_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class SaveSessionStateUseCase : public RepositoryCall<&SessionRepository::saveState> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
