/*
 * Declares the asynchronous interface for session and sign-in operations. Most calls return a
 * Result, which can carry a failure; fetchIsAuth and requestLogout return a plain bool, so a
 * failure there has to be expressed as false.
 */
#pragma once

#include "domain/repositories/request_maps.h"
#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>

namespace tervane::data {

// Where the auth repository gets its answers: the web API ("remote") or the mock data ("mock").
class AuthDataSource {
public:
    // Virtual so that deleting through a base pointer destroys the actual source.
    virtual ~AuthDataSource() = default;

    virtual QCoro::Task<shared::Result<bool>> requestLogin(domain::BodyMap body) = 0;
    virtual QCoro::Task<shared::Result<bool>> requestRegistration(domain::BodyMap body) = 0;
    virtual QCoro::Task<shared::Result<bool>> requestRecoveryPassword(domain::BodyMap body) = 0;
    virtual QCoro::Task<shared::Result<bool>> requestConfirmationRecoveryPassword(domain::BodyMap body) = 0;
    // Takes no token: the implementation has to find the stored one itself.
    virtual QCoro::Task<shared::Result<bool>> requestRefreshToken() = 0;
    virtual QCoro::Task<shared::Result<bool>> fetchAcceptTerms() = 0;
    virtual QCoro::Task<shared::Result<bool>> acceptTerms() = 0;
    virtual QCoro::Task<bool> fetchIsAuth() = 0;
    virtual QCoro::Task<bool> requestLogout() = 0;
};

} // namespace tervane::data
