#pragma once

#include "domain/enums/domain_enums.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace tervane::domain {
class RestoreSessionStateUseCase;
class SaveSessionStateUseCase;
} // namespace tervane::domain

namespace tervane::app {

// Whether the person at the keyboard is signed in, a guest, or neither, kept across restarts.
// A state is published only after it was stored, so observers never see a state that a restart
// would lose.
class SessionService : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::domain::SessionState sessionState READ sessionState NOTIFY sessionStateChanged)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY sessionStateChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY sessionStateChanged)
    Q_PROPERTY(bool canAccessMainFlow READ canAccessMainFlow NOTIFY sessionStateChanged)

public:
    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::RestoreSessionStateUseCase> restoreSessionStateUseCase;
        std::shared_ptr<domain::SaveSessionStateUseCase> saveSessionStateUseCase;
    };

    explicit SessionService(UseCases useCases, QObject *parent = nullptr);
    ~SessionService() override;

    [[nodiscard]] domain::SessionState sessionState() const { return _sessionState; }
    [[nodiscard]] bool isAuthenticated() const { return _sessionState == domain::SessionState::authenticated; }
    [[nodiscard]] bool isGuest() const { return _sessionState == domain::SessionState::guest; }
    [[nodiscard]] bool canAccessMainFlow() const { return isAuthenticated() || isGuest(); }

    // Reloads the stored state (deriving and storing one when none is stored), publishes it and
    // returns it. May run more than once.
    QCoro::Task<domain::SessionState> restore();
    // Each stores the state, then publishes it; a storage error reaches the caller and leaves
    // the published state as it was.
    QCoro::Task<> setAuthenticated();
    QCoro::Task<> setUnauthorized();
    QCoro::Task<> enterGuestMode();

    // The session's end has begun (SessionEnd): what belongs to the session (drafts, sheets, late
    // answers) ends now, even when the signed-out state cannot be stored.
    void announceEnd();
    // Moves on at every end of a session: announceEnd, and a signed-in or guest session that
    // changes to another state (a guest who signs in). A request started under an older value
    // belongs to a session that has ended.
    [[nodiscard]] quint64 endedSessions() const { return _endedSessions; }

Q_SIGNALS:
    void sessionStateChanged();
    // announceEnd was called, or a signed-in or guest session changed to another state.
    void sessionEnded();

private:
    QCoro::Task<> _setState(domain::SessionState state);
    void publish(domain::SessionState state);

    UseCases _useCases;
    domain::SessionState _sessionState = domain::SessionState::unauthorized;
    quint64 _endedSessions = 0;
};

} // namespace tervane::app
