/*
 * Sets up the web-API clients by handing RestApiClient their interceptor lists; requests
 * themselves run through the base class.
 */
#include "data/network/app_server_api_clients.h"

#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"

namespace tervane::data {

// List order matters: HttpClient runs request and error hooks alike from front to back, so the
// update-token interceptor sees both a request and a failure before the access-token one does.
TokenAppServerApiClient::TokenAppServerApiClient(std::shared_ptr<AccessTokenInterceptor> accessTokenInterceptor,
                                                 std::shared_ptr<UpdateTokenInterceptor> updateTokenInterceptor,
                                                 std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                                 std::shared_ptr<const HttpClientBuilder> builder)
    : RestApiClient(std::move(switcher), std::move(builder),
                    RestApiClientOptions{.interceptors = {std::move(updateTokenInterceptor),
                                                          std::move(accessTokenInterceptor)}})
{
}

// Adds no token interceptor of its own; the caller's list, empty by default, goes on in the order
// given.
DirectoryAppServerApiClient::DirectoryAppServerApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                                         std::shared_ptr<const HttpClientBuilder> builder,
                                                         QList<std::shared_ptr<BaseInterceptor>> interceptors)
    : RestApiClient(std::move(switcher), std::move(builder), RestApiClientOptions{.interceptors = std::move(interceptors)})
{
}

} // namespace tervane::data
