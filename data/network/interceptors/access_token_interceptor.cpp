#include "data/network/interceptors/access_token_interceptor.h"

#include "data/preferences/app_preferences.h"

namespace tervane::data {

AccessTokenInterceptor::AccessTokenInterceptor(std::shared_ptr<AppPreferences> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<RequestAction> AccessTokenInterceptor::onRequest(HttpRequest request)
{
    const auto preferences = _preferences;
    const QString token = co_await preferences->accessToken();
    // A request sent again (to the fallback URL) still carries the header of its first sending;
    // once the session has ended it goes out without one.
    if (token.isEmpty())
        request.headers.remove("Authorization");
    else
        request.headers.set("Authorization", "Bearer " + token.toUtf8());
    co_return Next<HttpRequest>{std::move(request)};
}

} // namespace tervane::data
