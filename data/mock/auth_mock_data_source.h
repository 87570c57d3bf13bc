#pragma once

#include "data/auth/auth_data_source.h"

#include <memory>

namespace tervane::data {

class AppPreferences;

// Answers the auth operations without a server, for development. Sign-in with the refused
// password or address fails with field messages, any other succeeds and stores the mock tokens
// and the credentials as a real sign-in does. Every call is logged as a mock request, with
// credentials masked.
class AuthMockDataSource final : public AuthDataSource {
public:
    explicit AuthMockDataSource(std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<shared::Result<bool>> requestLogin(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestRegistration(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestRecoveryPassword(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestConfirmationRecoveryPassword(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestRefreshToken() override;
    QCoro::Task<shared::Result<bool>> fetchAcceptTerms() override;
    QCoro::Task<shared::Result<bool>> acceptTerms() override;
    QCoro::Task<bool> fetchIsAuth() override;
    QCoro::Task<bool> requestLogout() override;

private:
    std::shared_ptr<AppPreferences> _preferences;
};

} // namespace tervane::data
