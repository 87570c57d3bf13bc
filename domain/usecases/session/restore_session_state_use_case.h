#pragma once

#include "domain/enums/domain_enums.h"
#include "domain/repositories/auth_repository.h"
#include "domain/repositories/session_repository.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tervane::domain {

// The stored session state; when none is stored (or its name is unknown), authenticated if an
// access token is stored, else unauthorized, and that choice is stored before it is returned.
class RestoreSessionStateUseCase {
public:
    RestoreSessionStateUseCase(std::shared_ptr<SessionRepository> sessionRepository,
                               std::shared_ptr<AuthRepository> authRepository);

    [[nodiscard]] QCoro::Task<SessionState> execute() const;

private:
    std::shared_ptr<SessionRepository> _sessionRepository;
    std::shared_ptr<AuthRepository> _authRepository;
};

} // namespace tervane::domain
