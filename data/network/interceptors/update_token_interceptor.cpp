#include "data/network/interceptors/update_token_interceptor.h"

#include "data/network/http_client.h"
#include "data/network/http_client_builder.h"
#include "data/preferences/app_preferences.h"
#include "domain/repositories/refresh_token_repository.h"
#include "shared/logging/log.h"

namespace tervane::data {

namespace {
// The stored name of a signed-in session's state.
const QString signedInStateName = QStringLiteral("authenticated");
} // namespace

UpdateTokenInterceptor::UpdateTokenInterceptor(std::shared_ptr<AppPreferences> preferences,
                                               std::shared_ptr<domain::RefreshTokenRepository> refreshTokenRepository,
                                               std::shared_ptr<const HttpClientBuilder> builder)
    : _preferences(std::move(preferences))
    , _refreshTokenRepository(std::move(refreshTokenRepository))
    , _builder(std::move(builder))
{
}

Reject UpdateTokenInterceptor::_rejectAsRefreshFailed(const HttpRequest &request, const QString &reason)
{
    shared::Log::w(reason, QStringLiteral("UpdateTokenInterceptor"));
    return Reject{HttpError(HttpErrorType::unknown, request, reason, {},
                            std::make_exception_ptr(
                                shared::RemoteException(shared::RemoteExceptionKind::refreshTokenFailed, {}, {}, reason)))};
}

Reject UpdateTokenInterceptor::_rejectAsUnanswered(const HttpRequest &request, const QString &reason)
{
    shared::Log::w(QStringLiteral("Re-login not answered: %1").arg(reason), QStringLiteral("UpdateTokenInterceptor"));
    return Reject{HttpError(
        HttpErrorType::unknown, request, reason, {},
        std::make_exception_ptr(shared::RemoteException(shared::RemoteExceptionKind::unknown, {}, {}, reason)))};
}

QCoro::Task<ErrorAction> UpdateTokenInterceptor::onError(HttpError error)
{
    if (!error.response() || error.response()->statusCode != 401)
        co_return Next<HttpError>{std::move(error)};

    // Owned copies: this interceptor may be dropped with its client while the re-login runs.
    const auto preferences = _preferences;
    const auto repository = _refreshTokenRepository;
    const auto builder = _builder;
    const HttpRequest failed = error.request();

    // Only a signed-in session signs in again: a guest, or a session that has ended, never does.
    if (preferences->sessionState() != signedInStateName)
        co_return _rejectAsRefreshFailed(failed, QStringLiteral("No signed-in session to renew"));

    QString currentToken;
    QString email;
    QString password;
    bool readable = true;
    try {
        currentToken = co_await preferences->accessToken();
        email = preferences->emailUser();
        password = co_await preferences->passwordUser();
    } catch (...) {
        readable = false;
    }
    if (!readable)
        co_return _rejectAsRefreshFailed(failed, QStringLiteral("The stored session cannot be read"));
    // Only a signed-in session signs in again; after sign-out nothing is re-used.
    if (currentToken.isEmpty())
        co_return _rejectAsRefreshFailed(failed, QStringLiteral("No session to renew"));
    if (email.isEmpty() || password.isEmpty())
        co_return _rejectAsRefreshFailed(failed, QStringLiteral("No stored credentials for re-login"));

    // Only a refusal ends the session; a re-login that got no answer (a time-out, a dropped
    // connection, a 5xx) fails this request as that failure and leaves the session as it is.
    std::optional<QString> token;
    try {
        token = co_await repository->refreshToken();
    } catch (const HttpError &unanswered) {
        co_return Reject{unanswered};
    } catch (const std::exception &unanswered) {
        co_return _rejectAsUnanswered(failed, QString::fromUtf8(unanswered.what()));
    } catch (...) {
        co_return _rejectAsUnanswered(failed, QStringLiteral("unknown error"));
    }
    if (!token || token->isEmpty())
        co_return _rejectAsRefreshFailed(failed, QStringLiteral("Re-login refused"));

    // A fresh client with only the request logger, so the repeated request is neither switched
    // nor renewed again; it goes to the base URL the request failed on.
    const auto client = builder->createClient();
    HttpRequest again = client->newRequest(failed.method, failed.path);
    again.baseUrl = failed.baseUrl;
    again.headers = failed.headers;
    again.headers.set("Authorization", "Bearer " + token->toUtf8());
    again.body = failed.body;
    again.queryParameters = failed.queryParameters;
    again.extra = failed.extra;
    again.followRedirects = failed.followRedirects;

    std::optional<HttpResponse> answer;
    std::optional<HttpError> repeatedFailure;
    try {
        answer = co_await client->fetch(std::move(again));
    } catch (const HttpError &failure) {
        repeatedFailure = failure;
    } catch (...) {
        answer.reset();
    }
    if (answer)
        co_return Resolve{std::move(*answer)};
    // Only a second 401 means the session itself is gone; any other failure of the repeated
    // request is that request's own failure (a 422 stays a 422, a 503 a 503).
    if (repeatedFailure && !(repeatedFailure->response() && repeatedFailure->response()->statusCode == 401))
        co_return Reject{std::move(*repeatedFailure)};
    co_return _rejectAsRefreshFailed(failed, QStringLiteral("The request failed again after re-login"));
}

} // namespace tervane::data
