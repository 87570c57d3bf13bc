/*
 * Answers auth requests from fixed data: a call logs the exchange first and then returns a plain
 * value or a failure made by mockError(). Sign-in, recovery confirmation, refresh and logout also
 * change the AppPreferences and wait for that before they answer. Their work sits in free
 * coroutines that take their arguments by value, and the methods pass on a copy of the shared
 * pointer. No call changes the source itself, so an answer depends on the request body and the
 * build settings, not on earlier calls.
 */
#include "data/mock/auth_mock_data_source.h"

#include "data/mock/auth_mock_data.h"
#include "data/mock/mock_error.h"
#include "data/preferences/app_preferences.h"
#include "shared/logging/log.h"

namespace tervane::data {

using shared::Json;
using shared::Result;

namespace {
// A missing key, a value that is not a string and a body that is not an object all give a null
// QString, so callers can compare the result without checks.
QString text(const Json &body, const char *key)
{
    if (!body.is_object())
        return {};
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? shared::toQString(*it) : QString();
}

QString jsonText(const Json &value)
{
    return QString::fromUtf8(shared::toBytes(value));
}

// body stays nullopt for calls that send nothing, such as refresh and logout, so the log receives
// no body instead of an empty text.
void logCall(const QString &description, bool isError, const QString &method, const Json &response,
             const std::optional<Json> &body = std::nullopt)
{
    shared::Log::requestMock(description, isError, method, jsonText(response),
                             body ? std::optional<QString>(jsonText(*body)) : std::nullopt);
}

// Both tokens, waited for together as a real sign-in stores them.
QCoro::Task<> saveMockTokens(std::shared_ptr<AppPreferences> preferences)
{
    // Both keys must be present in the sign-in body: tokens is const, so operator[] cannot add a
    // missing one.
    const Json &tokens = AuthMockData::successLoginJson();
    co_await preferences->saveAccessToken(shared::toQString(tokens["access"]));
    co_await preferences->saveRefreshToken(shared::toQString(tokens["refresh"]));
}

// preferences and body belong to the coroutine frame, so they last through each co_await even if
// the data source is destroyed meanwhile.
QCoro::Task<Result<bool>> login(std::shared_ptr<AppPreferences> preferences, Json body)
{
    const QString email = text(body, "email");
    const QString password = text(body, "password");
    // Either match alone refuses the sign-in. This is decided before anything is stored, so a
    // refused attempt leaves earlier tokens and credentials as they were.
    if (password == AuthMockData::refusedPassword() || email == AuthMockData::refusedEmail()) {
        logCall(QStringLiteral("Login user"), true, QStringLiteral("requestLogin"), AuthMockData::errorLoginJson(), body);
        co_return shared::failure(mockError(AuthMockData::errorLoginJson()));
    }
    logCall(QStringLiteral("Login user"), false, QStringLiteral("requestLogin"), AuthMockData::successLoginJson(), body);
    co_await saveMockTokens(preferences);
    co_await preferences->saveLoginInformation(email, password);
    co_return true;
}

// success serves the log alone; an accepted caller gets just true. error goes to the log and into
// the failure.
QCoro::Task<Result<bool>> answer(QString description, QString method, Json body, bool refused, Json error,
                                 Json success)
{
    logCall(description, refused, method, refused ? error : success, body);
    if (refused)
        co_return shared::failure(mockError(error));
    co_return true;
}

QCoro::Task<Result<bool>> confirmRecovery(std::shared_ptr<AppPreferences> preferences, Json body)
{
    const QString description = QStringLiteral("Verification code for recovery password");
    const QString method = QStringLiteral("requestConfirmationRecoveryPassword");
    if (text(body, "token") == u"success") {
        logCall(description, true, method, AuthMockData::errorVerificationCodeJson(), body);
        co_return shared::failure(mockError(AuthMockData::errorVerificationCodeJson()));
    }
    logCall(description, false, method, AuthMockData::successLoginJson(), body);
    // Stores the token pair as login() does, but no e-mail or password.
    co_await saveMockTokens(preferences);
    co_return true;
}

QCoro::Task<Result<bool>> refresh(std::shared_ptr<AppPreferences> preferences)
{
    logCall(QStringLiteral("Refresh token"), false, QStringLiteral("requestRefreshToken"),
            AuthMockData::successRefreshTokenJson());
    // Just the access token is written. The stored refresh token stays as it is, and repeated
    // refreshes write the same text.
    co_await preferences->saveAccessToken(shared::toQString(AuthMockData::successRefreshTokenJson()["access"]));
    co_return true;
}

QCoro::Task<bool> logout(std::shared_ptr<AppPreferences> preferences)
{
    logCall(QStringLiteral("Logout"), false, QStringLiteral("requestLogout"), Json(true));
    co_await preferences->clearCurrentUserData();
    co_return true;
}
} // namespace

AuthMockDataSource::AuthMockDataSource(std::shared_ptr<AppPreferences> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestLogin(domain::BodyMap body)
{
    return login(_preferences, std::move(body));
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestRegistration(domain::BodyMap body)
{
    // Read before the body is moved: within the call below, the order in which the arguments are
    // evaluated is not fixed.
    const bool refused = text(body, "email") == AuthMockData::refusedEmail();
    return answer(QStringLiteral("Registration"), QStringLiteral("requestRegistration"), std::move(body), refused,
                  AuthMockData::errorRegistrationJson(), AuthMockData::successRegistrationJson());
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestRecoveryPassword(domain::BodyMap body)
{
    const bool refused = text(body, "email") == AuthMockData::refusedEmail();
    return answer(QStringLiteral("Recovery password"), QStringLiteral("requestRecoveryPassword"), std::move(body),
                  refused, AuthMockData::errorRecoveryPasswordJson(), AuthMockData::successRecoveryPasswordJson());
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestConfirmationRecoveryPassword(domain::BodyMap body)
{
    return confirmRecovery(_preferences, std::move(body));
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestRefreshToken()
{
    return refresh(_preferences);
}

QCoro::Task<Result<bool>> AuthMockDataSource::fetchAcceptTerms()
{
    logCall(QStringLiteral("Fetch accept terms"), false, QStringLiteral("fetchAcceptTerms"), Json(false));
    // This is a successful Result that holds false, not a failure. acceptTerms() stores nothing,
    // so the answer stays false after it.
    co_return false;
}

QCoro::Task<Result<bool>> AuthMockDataSource::acceptTerms()
{
    logCall(QStringLiteral("Accept terms"), false, QStringLiteral("acceptTerms"), Json(true));
    co_return true;
}

// Answers true whatever the preferences hold, also after requestLogout().
QCoro::Task<bool> AuthMockDataSource::fetchIsAuth()
{
    logCall(QStringLiteral("Check auth user or no"), false, QStringLiteral("fetchIsAuth"), Json(true));
    co_return true;
}

QCoro::Task<bool> AuthMockDataSource::requestLogout()
{
    return logout(_preferences);
}

} // namespace tervane::data
