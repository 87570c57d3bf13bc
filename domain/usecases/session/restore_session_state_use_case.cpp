#include "domain/usecases/session/restore_session_state_use_case.h"

namespace tervane::domain {

RestoreSessionStateUseCase::RestoreSessionStateUseCase(std::shared_ptr<SessionRepository> sessionRepository,
                                                       std::shared_ptr<AuthRepository> authRepository)
    : _sessionRepository(std::move(sessionRepository))
    , _authRepository(std::move(authRepository))
{
}

QCoro::Task<SessionState> RestoreSessionStateUseCase::execute() const
{
    // The repositories are container singletons; holding them here keeps them alive across the
    // awaits even if this use case goes away.
    auto sessionRepository = _sessionRepository;
    auto authRepository = _authRepository;
    if (const auto stored = co_await sessionRepository->fetchState())
        co_return *stored;
    // guest is never derived: it exists only where it was stored.
    const SessionState state = co_await authRepository->fetchIsAuth() ? SessionState::authenticated
                                                                       : SessionState::unauthorized;
    co_await sessionRepository->saveState(state);
    co_return state;
}

} // namespace tervane::domain
