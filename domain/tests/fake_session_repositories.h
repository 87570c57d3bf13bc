/*
 * In-memory repositories that let session code run without storage or network. A test sets the
 * public fields first, runs the use case, then reads back what was recorded.
 */
#pragma once

#include "domain/repositories/auth_repository.h"
#include "domain/repositories/session_repository.h"

#include <QList>

#include <stdexcept>

namespace tervane::testing {

// A session store in memory that records what was written; can be told to fail writes.
class FakeSessionRepository final : public domain::SessionRepository {
public:
    std::optional<domain::SessionState> stored;
    // Holds each successful write in order, repeats included, while stored keeps just the latest.
    QList<domain::SessionState> saves;
    bool failWrites = false;

    QCoro::Task<std::optional<domain::SessionState>> fetchState() override { co_return stored; }
    QCoro::Task<> saveState(domain::SessionState state) override
    {
        // The throw comes before both assignments, so a failed write leaves saves and stored as
        // they were.
        if (failWrites)
            throw std::runtime_error("disk full");
        saves.append(state);
        stored = state;
        co_return;
    }
};

// Answers only whether an access token is stored; every web-API call fails the test.
class FakeAuthRepository final : public domain::AuthRepository {
public:
    bool hasToken = false;
    // Lets a test prove that a stored state was used without asking for the token.
    int isAuthQueries = 0;

    QCoro::Task<bool> fetchIsAuth() override
    {
        ++isAuthQueries;
        co_return hasToken;
    }
    QCoro::Task<bool> requestLogout() override { co_return true; }
    QCoro::Task<shared::Result<bool>> requestLogin(domain::BodyMap) override { return unexpected(); }
    QCoro::Task<shared::Result<bool>> requestRegistration(domain::BodyMap) override { return unexpected(); }
    QCoro::Task<shared::Result<bool>> requestRecoveryPassword(domain::BodyMap) override { return unexpected(); }
    QCoro::Task<shared::Result<bool>> requestConfirmationRecoveryPassword(domain::BodyMap) override
    {
        return unexpected();
    }
    QCoro::Task<shared::Result<bool>> requestRefreshToken() override { return unexpected(); }
    QCoro::Task<shared::Result<bool>> fetchAcceptTerms() override { return unexpected(); }
    QCoro::Task<shared::Result<bool>> acceptTerms() override { return unexpected(); }

private:
    static QCoro::Task<shared::Result<bool>> unexpected()
    {
        throw std::logic_error("the session code must not reach the web API");
        // Never reached, but its presence makes this function a coroutine, so the exception is
        // kept in the task and rethrown to whoever awaits it.
        co_return false;
    }
};

} // namespace tervane::testing
