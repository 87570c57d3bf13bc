/*
 * Configures the base REST client for sign-in calls, with one limit for connecting, sending and
 * receiving, and the access token interceptor as the only one. `timeout` is a static constant, so
 * it can be read before the base is constructed.
 */
#include "data/auth/auth_app_server_api_client.h"

#include "data/network/interceptors/access_token_interceptor.h"

namespace tervane::data {

AuthAppServerApiClient::AuthAppServerApiClient(std::shared_ptr<AccessTokenInterceptor> accessTokenInterceptor,
                                               std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                               std::shared_ptr<const HttpClientBuilder> builder)
    : RestApiClient(std::move(switcher), std::move(builder),
                    RestApiClientOptions{.connectTimeout = timeout,
                                         .sendTimeout = timeout,
                                         .receiveTimeout = timeout,
                                         .interceptors = {std::move(accessTokenInterceptor)}})
{
}

} // namespace tervane::data
