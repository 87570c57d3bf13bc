/*
 * Passes each auth call straight to the data source given at construction and returns its answer
 * unchanged, errors included. Every method is a coroutine with the same two steps: copy the shared
 * pointer into a local, then await the source's method of the same name. The pointer is the only
 * state, so calls do not affect one another here.
 */
#include "data/auth/auth_repository_impl.h"

#include "data/auth/auth_data_source.h"

namespace tervane::data {

// The source must not be null, as the methods use it without a check.
AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthDataSource> remoteDataSource)
    : _remote(std::move(remoteDataSource))
{
}

// Each call holds the data source for its whole run.
QCoro::Task<shared::Result<bool>> AuthRepositoryImpl::requestLogin(domain::BodyMap body)
{
    // The copy sits in the coroutine frame, so the source survives the wait even when this
    // repository is destroyed meanwhile. Nothing after the wait may touch a member.
    const auto remote = _remote;
    co_return co_await remote->requestLogin(std::move(body));
}

QCoro::Task<shared::Result<bool>> AuthRepositoryImpl::requestRegistration(domain::BodyMap body)
{
    const auto remote = _remote;
    co_return co_await remote->requestRegistration(std::move(body));
}

QCoro::Task<shared::Result<bool>> AuthRepositoryImpl::requestRecoveryPassword(domain::BodyMap body)
{
    const auto remote = _remote;
    co_return co_await remote->requestRecoveryPassword(std::move(body));
}

QCoro::Task<shared::Result<bool>> AuthRepositoryImpl::requestConfirmationRecoveryPassword(domain::BodyMap body)
{
    const auto remote = _remote;
    co_return co_await remote->requestConfirmationRecoveryPassword(std::move(body));
}

QCoro::Task<shared::Result<bool>> AuthRepositoryImpl::requestRefreshToken()
{
    const auto remote = _remote;
    co_return co_await remote->requestRefreshToken();
}

QCoro::Task<bool> AuthRepositoryImpl::requestLogout()
{
    const auto remote = _remote;
    co_return co_await remote->requestLogout();
}

QCoro::Task<bool> AuthRepositoryImpl::fetchIsAuth()
{
    const auto remote = _remote;
    co_return co_await remote->fetchIsAuth();
}

QCoro::Task<shared::Result<bool>> AuthRepositoryImpl::fetchAcceptTerms()
{
    const auto remote = _remote;
    co_return co_await remote->fetchAcceptTerms();
}

QCoro::Task<shared::Result<bool>> AuthRepositoryImpl::acceptTerms()
{
    const auto remote = _remote;
    co_return co_await remote->acceptTerms();
}

} // namespace tervane::data
