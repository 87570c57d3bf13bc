/*
 * Runs sign-in against the web API and keeps the resulting session in the preferences. Login and
 * refresh both map the answer to tokens and store them through _saveTokens; login then stores the
 * email and password as well. Registration and recovery only forward their body. Most calls go
 * through catchRemote, which gives the Result, while fetchIsAuth and requestLogout catch
 * exceptions themselves and return false. The coroutines work on copies of the shared pointers, so
 * they need no member once suspended.
 */
#include "data/auth/auth_remote_data_source.h"

#include "data/auth/auth_api_service.h"
#include "data/auth/auth_response_data_mapper.h"
#include "data/network/remote_call.h"
#include "data/network/wire_json.h"
#include "data/preferences/app_preferences.h"
#include "shared/async/await_all.h"
#include "shared/logging/log.h"

namespace tervane::data {

namespace {

// A write of a real value that the store refused: the session would seem to exist but not.
class SessionNotStored : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a missing value into a WireFormatError that names the key.
QString requiredText(const shared::Json &body, const char *key)
{
    const std::optional<QString> value = optionalText(body, key);
    if (!value)
        throw WireFormatError(std::string("The sign-in body holds no \"") + key + "\"");
    return *value;
}
} // namespace

AuthRemoteDataSource::AuthRemoteDataSource(std::shared_ptr<AuthApiService> api,
                                           std::shared_ptr<AppPreferences> preferences,
                                           DeleteAllProxyTypes deleteAllProxyTypes)
    : _api(std::move(api))
    , _preferences(std::move(preferences))
    , _deleteAllProxyTypes(std::move(deleteAllProxyTypes))
{
}

QCoro::Task<shared::Result<bool>> AuthRemoteDataSource::requestLogin(domain::BodyMap body)
{
    co_return co_await catchRemote(login(_api, _preferences, std::move(body)));
}

QCoro::Task<bool> AuthRemoteDataSource::login(std::shared_ptr<AuthApiService> api,
                                              std::shared_ptr<AppPreferences> preferences, domain::BodyMap body)
{
    // The body is not moved here because _saveUser still needs it. If the request throws, nothing
    // has been stored yet.
    const AuthResponseData answer = co_await api->requestLogin(body);
    co_await _saveTokens(preferences, AuthResponseDataMapper::toModel(answer));
    co_await _saveUser(preferences, std::move(body));
    co_return true;
}

// Creates both writes before awaiting them together, then checks the results by position: 0 is the
// access token, 1 the refresh token. A false result for a non-empty token throws, which also keeps
// login from going on to _saveUser.
QCoro::Task<> AuthRemoteDataSource::_saveTokens(std::shared_ptr<AppPreferences> preferences,
                                                domain::AuthResponseModel tokens)
{
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(preferences->saveAccessToken(tokens.accessToken));
    writes.push_back(preferences->saveRefreshToken(tokens.refreshToken));
    const std::vector<bool> stored = co_await shared::awaitAll(std::move(writes));
    // An empty token stores nothing by design; a real one that was not stored is a failure.
    if (!tokens.accessToken.isEmpty() && !stored.at(0))
        throw SessionNotStored("The access token could not be stored");
    if (!tokens.refreshToken.isEmpty() && !stored.at(1))
        throw SessionNotStored("The refresh token could not be stored");
}

QCoro::Task<> AuthRemoteDataSource::_saveUser(std::shared_ptr<AppPreferences> preferences, domain::BodyMap body)
{
    // Both values are read before the save, so a body without a password does not store the email
    // alone.
    const QString email = requiredText(body, "email");
    const QString password = requiredText(body, "password");
    co_await preferences->saveLoginInformation(email, password);
}

QCoro::Task<shared::Result<bool>> AuthRemoteDataSource::requestRegistration(domain::BodyMap body)
{
    const auto api = _api;
    // The lambda captures nothing: its parameters are copied into the coroutine's frame, whereas
    // captures would live in the lambda object. It also gives the valueless call a `true` for the
    // Result to hold.
    co_return co_await catchRemote([](std::shared_ptr<AuthApiService> service, domain::BodyMap sent) -> QCoro::Task<bool> {
        co_await service->requestRegistration(std::move(sent));
        co_return true;
    }(api, std::move(body)));
}

// True means only that the call ended without an exception; nothing from the answer is passed on.
QCoro::Task<shared::Result<bool>> AuthRemoteDataSource::requestRecoveryPassword(domain::BodyMap body)
{
    const auto api = _api;
    co_return co_await catchRemote([](std::shared_ptr<AuthApiService> service, domain::BodyMap sent) -> QCoro::Task<bool> {
        co_await service->requestRecoveryPassword(std::move(sent));
        co_return true;
    }(api, std::move(body)));
}

// Stores nothing: in this class, a password reaches the preferences only through login.
QCoro::Task<shared::Result<bool>> AuthRemoteDataSource::requestConfirmationRecoveryPassword(domain::BodyMap body)
{
    const auto api = _api;
    co_return co_await catchRemote([](std::shared_ptr<AuthApiService> service, domain::BodyMap sent) -> QCoro::Task<bool> {
        co_await service->requestConfirmationRecoveryPassword(std::move(sent));
        co_return true;
    }(api, std::move(body)));
}

QCoro::Task<shared::Result<bool>> AuthRemoteDataSource::requestRefreshToken()
{
    // A refusal is only reported: the caller ends the session through the one session end, which
    // stops the VPN before the secrets go. Anything else keeps the session as it is.
    co_return co_await catchRemote(refresh(_api, _preferences));
}

// Reads the stored token, exchanges it and stores the new pair. If the request throws, _saveTokens
// is not reached and the old tokens stay; the saved email and password are not touched either way.
QCoro::Task<bool> AuthRemoteDataSource::refresh(std::shared_ptr<AuthApiService> api,
                                                std::shared_ptr<AppPreferences> preferences)
{
    const QString refreshToken = co_await preferences->refreshToken();
    const AuthResponseData answer = co_await api->requestRefreshToken(refreshToken);
    co_await _saveTokens(preferences, AuthResponseDataMapper::toModel(answer));
    co_return true;
}

QCoro::Task<shared::Result<bool>> AuthRemoteDataSource::fetchAcceptTerms()
{
    // Answers from the preferences directly, without a request or a suspension.
    co_return _preferences->isAcceptTerms();
}

QCoro::Task<shared::Result<bool>> AuthRemoteDataSource::acceptTerms()
{
    const auto preferences = _preferences;
    // The save already yields a bool, so its task goes to catchRemote without a wrapper.
    co_return co_await catchRemote(preferences->saveIsAcceptTerms());
}

QCoro::Task<bool> AuthRemoteDataSource::fetchIsAuth()
{
    const auto preferences = _preferences;
    try {
        // Only tests that a token is stored; no request is made to check it. A read that throws is
        // logged and counts as signed out.
        co_return !(co_await preferences->accessToken()).isEmpty();
    } catch (const std::exception &error) {
        shared::Log::w(QStringLiteral("The stored session cannot be read: %1").arg(QString::fromUtf8(error.what())),
                       QStringLiteral("AuthRemoteDataSource"));
        co_return false;
    }
}

// Runs two local steps, each in its own try block, so that a failure in one does not skip the
// other. True needs both: if the erase succeeds and the second step throws, the result is false
// although the session data is already gone.
QCoro::Task<bool> AuthRemoteDataSource::requestLogout()
{
    const auto preferences = _preferences;
    const auto deleteAllProxyTypes = _deleteAllProxyTypes;
    const QString log = QStringLiteral("AuthRemoteDataSource");
    // The secrets first and whatever follows: a local database that fails keeps none of them.
    bool erased = false;
    // `erased` starts as false, so an exception here leaves the sign-out reported as failed.
    try {
        erased = co_await preferences->clearCurrentUserData();
    } catch (const std::exception &error) {
        shared::Log::e(QStringLiteral("Sign-out could not erase the session: %1").arg(QString::fromUtf8(error.what())),
                       log);
    }
    // Starts as true because the step is optional: with no callback set it is skipped and counts
    // as done.
    bool forgotten = true;
    try {
        if (deleteAllProxyTypes)
            co_await deleteAllProxyTypes();
    } catch (const std::exception &error) {
        forgotten = false;
        shared::Log::e(QStringLiteral("Sign-out could not forget the protocol choices: %1")
                           .arg(QString::fromUtf8(error.what())),
                       log);
    }
    co_return erased && forgotten;
}

} // namespace tervane::data
