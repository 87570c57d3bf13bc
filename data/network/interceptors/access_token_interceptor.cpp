#include "data/network/interceptors/access_token_interceptor.h"

#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "shared/logging/log.h"

namespace tervane::data {

AccessTokenInterceptor::AccessTokenInterceptor(std::shared_ptr<AppPreferences> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<RequestAction> AccessTokenInterceptor::onRequest(HttpRequest request)
{
    const auto preferences = _preferences;
    QString token;
    try {
        token = co_await preferences->accessToken();
    } catch (const EncryptedValueException &error) {
        // A token out of reach (a locked keyring) is not this request's failure: it goes without
        // one, as a guest's would.
        shared::Log::w(QString::fromUtf8(error.what()), QStringLiteral("AccessTokenInterceptor"));
    }
    // A request sent again (to the fallback URL) still carries the header of its first sending;
    // once the session has ended it goes out without one.
    if (token.isEmpty())
        request.headers.remove("Authorization");
    else
        request.headers.set("Authorization", "Bearer " + token.toUtf8());
    co_return Next<HttpRequest>{std::move(request)};
}

} // namespace tervane::data
