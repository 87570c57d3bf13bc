/*
 * Puts the domain's auth interface in front of a single data source, so that users of the
 * interface need not know where the answers come from.
 */
#pragma once

#include "domain/repositories/auth_repository.h"

#include <memory>

namespace tervane::data {

// A forward declaration is enough here, since the class only holds a pointer to it.
class AuthDataSource;

// Forwards every operation to the remote auth data source.
class AuthRepositoryImpl final : public domain::AuthRepository {
public:
    explicit AuthRepositoryImpl(std::shared_ptr<AuthDataSource> remoteDataSource);

    QCoro::Task<shared::Result<bool>> requestLogin(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestRegistration(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestRecoveryPassword(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestConfirmationRecoveryPassword(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> requestRefreshToken() override;
    QCoro::Task<bool> requestLogout() override;
    QCoro::Task<bool> fetchIsAuth() override;
    QCoro::Task<shared::Result<bool>> fetchAcceptTerms() override;
    QCoro::Task<shared::Result<bool>> acceptTerms() override;

private:
    // Shared rather than uniquely owned, because each running call takes a reference of its own.
    std::shared_ptr<AuthDataSource> _remote;
};

} // namespace tervane::data
