#pragma once

#include <QSslConfiguration>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tervane::shared {
class Clock;
class RuntimeFlavor;
} // namespace tervane::shared

namespace tervane::data {

class HttpClient;
class HttpTransport;

// Settings for a new HTTP client; whatever is left out takes the builder's default.
struct BaseOptions {
    std::optional<QString> baseUrl;
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    std::optional<bool> followRedirects;
};

// Makes the HTTP clients of the web API, each with the request logger. Holds what every client
// shares: the transport (one network manager, and the per-origin limit on requests under way),
// the clock of the timeouts, the flavour in force (its base URLs and whether requests are logged)
// and, in tests only, a TLS configuration that trusts the test authority (production keeps the
// platform's verification).
class HttpClientBuilder {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{90000};

    HttpClientBuilder(std::shared_ptr<shared::Clock> clock, std::shared_ptr<const shared::RuntimeFlavor> flavor,
                      std::optional<QSslConfiguration> tlsConfiguration = {});

    // A missing base URL is the first URL of the flavour's list, a missing timeout 90 s, and
    // redirects are followed unless told otherwise.
    [[nodiscard]] std::shared_ptr<HttpClient> createClient(BaseOptions options = {}) const;

    // Closes every client this builder made that is still alive, and every client it makes from
    // now on: their requests in flight fail as cancelled, so the coroutines waiting on them end.
    // A request in flight keeps its client, its network manager and its own coroutine alive in a
    // loop that only its answer breaks; the container calls this as it is torn down.
    void closeClients();

    // Requests of every live client made here that wait for their turn at an origin.
    [[nodiscard]] int waitingRequests() const;

private:
    std::shared_ptr<shared::Clock> _clock;
    std::shared_ptr<const shared::RuntimeFlavor> _flavor;
    std::optional<QSslConfiguration> _tlsConfiguration;
    std::shared_ptr<HttpTransport> _transport;
    mutable std::vector<std::weak_ptr<HttpClient>> _clients;
    bool _closed = false;
};

} // namespace tervane::data
