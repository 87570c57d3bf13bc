/*
 * Every change of the session state goes through publish: restore gets there with what its use
 * case answers, the three setters through _setState, which stores first. publish ignores a repeat
 * of the current state; otherwise it reports the end of a session that is being left, then the
 * change itself.
 */
#include "app/logic/session/session_service.h"

#include "domain/usecases/session/restore_session_state_use_case.h"
#include "domain/usecases/session/save_session_state_use_case.h"
#include "shared/reactive/action.h"

#include <QPointer>

namespace tervane::app {

SessionService::SessionService(UseCases useCases, QObject *parent)
    : QObject(parent)
    , _useCases(std::move(useCases))
{
}

SessionService::~SessionService() = default;

QCoro::Task<domain::SessionState> SessionService::restore()
{
    QPointer<SessionService> self(this);
    // The coroutine holds its own copies of the use cases, since the service may be destroyed
    // while it waits; self then tells whether there is still anything to publish to.
    auto useCases = _useCases;
    const auto state = co_await useCases.restoreSessionStateUseCase->execute();
    if (self)
        self->publish(state);
    co_return state;
}

QCoro::Task<> SessionService::setAuthenticated()
{
    return _setState(domain::SessionState::authenticated);
}

QCoro::Task<> SessionService::setUnauthorized()
{
    return _setState(domain::SessionState::unauthorized);
}

QCoro::Task<> SessionService::enterGuestMode()
{
    return _setState(domain::SessionState::guest);
}

QCoro::Task<> SessionService::_setState(domain::SessionState state)
{
    QPointer<SessionService> self(this);
    auto useCases = _useCases;
    co_await useCases.saveSessionStateUseCase->execute(state);
    if (self)
        self->publish(state);
}

void SessionService::announceEnd()
{
    ++_endedSessions;
    Q_EMIT sessionEnded();
}

void SessionService::publish(domain::SessionState state)
{
    shared::Action action;
    if (_sessionState == state)
        return;
    const bool sessionEnds = _sessionState != domain::SessionState::unauthorized;
    // Set before announceEnd, so a slot on sessionEnded already reads the new state. When
    // announceEnd is called directly, the state is still the old one.
    _sessionState = state;
    if (sessionEnds)
        announceEnd();
    shared::notify(this, &SessionService::sessionStateChanged);
}

} // namespace tervane::app

#include "moc_session_service.cpp"
