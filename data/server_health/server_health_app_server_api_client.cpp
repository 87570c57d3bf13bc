/*
 * Sets up the client for a health probe purely through the options given to the base class;
 * requests themselves run in RestApiClient. One constant feeds the connect, send and receive
 * limits, so changing it moves all three.
 */
#include "data/server_health/server_health_app_server_api_client.h"

namespace tervane::data {

// Both shared pointers move on to the base class; this class keeps no state of its own.
ServerHealthAppServerApiClient::ServerHealthAppServerApiClient(QString baseUrl,
                                                               std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                                               std::shared_ptr<const HttpClientBuilder> builder)
    : RestApiClient(std::move(switcher), std::move(builder),
                    RestApiClientOptions{.baseUrl = std::move(baseUrl),
                                         .connectTimeout = timeout,
                                         .sendTimeout = timeout,
                                         .receiveTimeout = timeout,
                                         .followRedirects = false,
                                         .useDefaultInterceptors = false})
{
}

} // namespace tervane::data
