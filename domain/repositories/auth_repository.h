#pragma once

#include "domain/repositories/request_maps.h"
#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>

namespace tervane::domain {

class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<shared::Result<bool>> requestLogin(BodyMap body) = 0;
    virtual QCoro::Task<shared::Result<bool>> requestRegistration(BodyMap body) = 0;
    virtual QCoro::Task<shared::Result<bool>> requestRecoveryPassword(BodyMap body) = 0;
    virtual QCoro::Task<shared::Result<bool>> requestConfirmationRecoveryPassword(BodyMap body) = 0;
    virtual QCoro::Task<shared::Result<bool>> requestRefreshToken() = 0;
    // Local only: clears the stored session data; false when that failed.
    virtual QCoro::Task<bool> requestLogout() = 0;
    // Whether an access token is stored.
    virtual QCoro::Task<bool> fetchIsAuth() = 0;
    virtual QCoro::Task<shared::Result<bool>> fetchAcceptTerms() = 0;
    virtual QCoro::Task<shared::Result<bool>> acceptTerms() = 0;
};

} // namespace tervane::domain
