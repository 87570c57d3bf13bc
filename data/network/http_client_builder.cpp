/*
 * Makes clients that share one transport, clock and TLS setting, and remembers them weakly, so
 * that remembering a client does not keep it alive. createClient fills the gaps in the options,
 * adds the logger and records the client. closeClients and waitingRequests then work through that
 * record, skipping clients that have died.
 */
#include "data/network/http_client_builder.h"

#include "data/network/http_client.h"
#include "data/network/http_transport.h"
#include "data/network/interceptors/flavor_aware_request_logger.h"
#include "shared/constants/runtime_flavor.h"

#include <utility>

namespace tervane::data {

HttpClientBuilder::HttpClientBuilder(std::shared_ptr<shared::Clock> clock,
                                     std::shared_ptr<const shared::RuntimeFlavor> flavor,
                                     std::optional<QSslConfiguration> tlsConfiguration)
    : _clock(std::move(clock))
    , _flavor(std::move(flavor))
    , _tlsConfiguration(std::move(tlsConfiguration))
    , _transport(std::make_shared<HttpTransport>())
{
}

std::shared_ptr<HttpClient> HttpClientBuilder::createClient(BaseOptions options) const
{
    HttpClientOptions settings;
    settings.baseUrl = options.baseUrl ? *options.baseUrl : _flavor->apiBaseUrl();
    settings.connectTimeout = options.connectTimeout.value_or(defaultTimeout);
    settings.sendTimeout = options.sendTimeout.value_or(defaultTimeout);
    settings.receiveTimeout = options.receiveTimeout.value_or(defaultTimeout);
    settings.followRedirects = options.followRedirects.value_or(true);
    auto client = std::make_shared<HttpClient>(std::move(settings), _clock, _tlsConfiguration, _transport);
    client->interceptors().append(std::make_shared<FlavorAwareRequestLogger>(_flavor));
    // After closeClients the caller still gets a client, not null, but one already closed and left
    // unrecorded.
    if (_closed) {
        client->close();
        return client;
    }
    // Pruning on each call keeps the list from growing with every client ever made; it is mutable
    // because this method is const.
    std::erase_if(_clients, [](const std::weak_ptr<HttpClient> &made) { return made.expired(); });
    _clients.push_back(client);
    return client;
}

void HttpClientBuilder::closeClients()
{
    // Set before the walk: a client made by a coroutine that resumes during it is then closed at
    // once instead of being missed.
    _closed = true;
    // Closing resumes the cancelled requests at once; what they do next must not change the list
    // being walked.
    const auto clients = std::exchange(_clients, {});
    for (const auto &made : clients) {
        if (const auto client = made.lock())
            client->close();
    }
}

int HttpClientBuilder::waitingRequests() const
{
    int waiting = 0;
    for (const auto &made : _clients) {
        if (const auto client = made.lock())
            waiting += client->waitingRequests();
    }
    return waiting;
}

} // namespace tervane::data
