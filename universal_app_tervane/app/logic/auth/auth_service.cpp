/*
 * Turns each account request into a use case call, passes it to the network request handler and
 * reduces the outcome to a bool. The token refresh and the stored-token check call their use cases
 * directly: the first reports one of three outcomes, the second updates the cached isAuth flag and
 * signals a change. The constructor starts that check without waiting, so isAuth reads false until
 * it finishes. Failure details reach callers only through the error callbacks, since the returned
 * bool carries no reason.
 */
#include "app/logic/auth/auth_service.h"

#include "app/network/network_request_handler.h"
#include "data/network/http_exception_mapper.h"
#include "domain/usecases/auth/accept_terms_use_case.h"
#include "domain/usecases/auth/fetch_accept_terms_use_case.h"
#include "domain/usecases/auth/fetch_is_auth_use_case.h"
#include "domain/usecases/auth/request_confirmation_recovery_password_use_case.h"
#include "domain/usecases/auth/request_login_use_case.h"
#include "domain/usecases/auth/request_recovery_password_use_case.h"
#include "domain/usecases/auth/request_refresh_token_use_case.h"
#include "domain/usecases/auth/request_registration_use_case.h"
#include "shared/async/spawn.h"
#include "shared/json/json.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"

#include <QPointer>

namespace tervane::app {

namespace {

using shared::Json;

// Builds the handler options for one request. Without a second argument onError stays an empty
// std::function, so that request's caller learns of a failure only from the false result.
HandleOptions options(bool showSnackBarError, AuthService::ErrorCallback onError = {})
{
    HandleOptions result;
    result.showSnackBarError = showSnackBarError;
    result.onError = std::move(onError);
    return result;
}

} // namespace

AuthService::AuthService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases, QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
    shared::spawn(fetchIsAuth());
}

AuthService::~AuthService() = default;

// The strings are taken by value because a coroutine keeps its own copies across a suspension,
// whereas references could dangle once the caller has returned.
QCoro::Task<bool> AuthService::requestLogin(QString email, QString password, ErrorCallback onError)
{
    // "p" is sent as the number 1 with every sign-in, registration and recovery-code request.
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    body["p"] = 1;
    // The request lambda owns copies of the use case pointers and of the body, so running it does
    // not depend on the service's members.
    auto useCases = _useCases;
    auto request = [useCases, body] { return useCases.requestLoginUseCase->execute(body); };
    // The standard snack bar is off because the sign-in form shows its own message from the error
    // callback; turning it on would report one failure twice.
    auto handled = options(false, std::move(onError));
    const auto result = co_await _requests->handle(std::move(request), std::move(handled));
    // A result without a value counts as false, so a failed request and one answered with false
    // look the same to the caller.
    co_return result.value_or(false);
}

QCoro::Task<bool> AuthService::requestRegistration(QString email, ErrorCallback onError)
{
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["p"] = 1;
    auto useCases = _useCases;
    auto request = [useCases, body] { return useCases.requestRegistrationUseCase->execute(body); };
    // Here the handler's snack bar is on, and the callback comes in addition to it.
    auto handled = options(true, std::move(onError));
    const auto result = co_await _requests->handle(std::move(request), std::move(handled));
    co_return result.value_or(false);
}

QCoro::Task<bool> AuthService::requestRecoveryPassword(QString email)
{
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["p"] = 1;
    auto useCases = _useCases;
    auto request = [useCases, body] { return useCases.requestRecoveryPasswordUseCase->execute(body); };
    // No callback is passed, so the handler's snack bar is the only report of a failure.
    auto handled = options(true);
    const auto result = co_await _requests->handle(std::move(request), std::move(handled));
    co_return result.value_or(false);
}

QCoro::Task<bool> AuthService::requestConfirmationRecoveryPassword(QString email, QString code, QString newPassword,
                                                                   ErrorCallback onError)
{
    Json body = Json::object();
    body["code"] = code.toStdString();
    body["email"] = email.toStdString();
    body["password"] = newPassword.toStdString();
    auto useCases = _useCases;
    auto request = [useCases, body] {
        return useCases.requestConfirmationRecoveryPasswordUseCase->execute(body);
    };
    // The snack bar is off because the caller tells the reset codes apart and may put the message
    // under the code field instead.
    auto handled = options(false, std::move(onError));
    const auto result = co_await _requests->handle(std::move(request), std::move(handled));
    co_return result.value_or(false);
}

QCoro::Task<AuthService::RefreshOutcome> AuthService::requestRefreshToken()
{
    // This local copy keeps the use case alive while the coroutine is suspended, even if the
    // service is destroyed meanwhile.
    auto useCases = _useCases;
    const auto result = co_await useCases.requestRefreshTokenUseCase->execute();
    if (result.has_value())
        co_return RefreshOutcome::refreshed;
    shared::Log::e(result.error().toString(), QStringLiteral("Refresh token failed"));
    // The two failures are kept apart so that a caller can end a session on a refusal and keep it
    // when no usable answer came.
    co_return data::isRefusal(result.error()) ? RefreshOutcome::refused : RefreshOutcome::unanswered;
}

QCoro::Task<> AuthService::fetchIsAuth()
{
    // The service can be destroyed while the read is pending, so the guarded pointer is checked
    // before a member is touched again.
    QPointer<AuthService> self(this);
    auto useCases = _useCases;
    const bool stored = co_await useCases.fetchIsAuthUseCase->execute();
    if (!self)
        co_return;
    shared::Action action;
    // An unchanged value returns without a signal. With nothing stored at start-up, for example,
    // stored is false, equals the initial _isAuth, and isAuthChanged is not raised.
    if (self->_isAuth == stored)
        co_return;
    self->_isAuth = stored;
    shared::notify(self.data(), &AuthService::isAuthChanged);
}

QCoro::Task<bool> AuthService::fetchIsAcceptTerms()
{
    auto useCases = _useCases;
    auto request = [useCases] { return useCases.fetchAcceptTermsUseCase->execute(); };
    // With the snack bar off and no callback, a failed request cannot be told from terms that are
    // not accepted.
    auto handled = options(false);
    const auto result = co_await _requests->handle(std::move(request), std::move(handled));
    co_return result.value_or(false);
}

QCoro::Task<bool> AuthService::acceptTerms()
{
    auto useCases = _useCases;
    auto request = [useCases] { return useCases.acceptTermsUseCase->execute(); };
    auto handled = options(false);
    const auto result = co_await _requests->handle(std::move(request), std::move(handled));
    co_return result.value_or(false);
}

} // namespace tervane::app

#include "moc_auth_service.cpp"
