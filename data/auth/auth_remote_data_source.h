#pragma once

#include "data/auth/auth_data_source.h"

#include <functional>
#include <memory>

namespace tervane::domain {
struct AuthResponseModel;
}

namespace tervane::data {

class AppPreferences;
class AuthApiService;

// The auth operations against the web API. Sign-in and token refresh store the tokens; sign-in
// also stores the e-mail and password for the silent re-login. Sign-out is local only.
class AuthRemoteDataSource final : public AuthDataSource {
public:
    // Removes every per-proxy protocol choice of the local database (sign-out forgets them).
    using DeleteAllProxyTypes = std::function<QCoro::Task<>()>;

    AuthRemoteDataSource(std::shared_ptr<AuthApiService> api, std::shared_ptr<AppPreferences> preferences,
                         DeleteAllProxyTypes deleteAllProxyTypes);

    QCoro::Task<shared::Result<bool>> requestLogin(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestRegistration(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestRecoveryPassword(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestConfirmationRecoveryPassword(domain::BodyMap body) override;
    // New tokens for the stored refresh token. A failure changes nothing stored: whether it was a
    // refusal (isRefusal) is the caller's to read, and a refusal's session end erases the secrets.
    QCoro::Task<shared::Result<bool>> requestRefreshToken() override;
    QCoro::Task<shared::Result<bool>> fetchAcceptTerms() override;
    QCoro::Task<shared::Result<bool>> acceptTerms() override;
    // An access token is stored (one that cannot be read counts as none).
    QCoro::Task<bool> fetchIsAuth() override;
    // Forgets the session's secrets, then the protocol choices; false when either failed (the
    // secrets are gone even then). The server is not told.
    QCoro::Task<bool> requestLogout() override;

private:
    // Static: the steps after the first wait use only what they were given.
    static QCoro::Task<bool> login(std::shared_ptr<AuthApiService> api, std::shared_ptr<AppPreferences> preferences,
                                   domain::BodyMap body);
    static QCoro::Task<bool> refresh(std::shared_ptr<AuthApiService> api, std::shared_ptr<AppPreferences> preferences);
    static QCoro::Task<> _saveTokens(std::shared_ptr<AppPreferences> preferences, domain::AuthResponseModel tokens);
    static QCoro::Task<> _saveUser(std::shared_ptr<AppPreferences> preferences, domain::BodyMap body);

    std::shared_ptr<AuthApiService> _api;
    std::shared_ptr<AppPreferences> _preferences;
    DeleteAllProxyTypes _deleteAllProxyTypes;
};

} // namespace tervane::data
