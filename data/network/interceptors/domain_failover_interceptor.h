#pragma once

#include "data/network/base_interceptor.h"

#include <memory>

namespace tervane::data {

class ApiBaseUrlSwitcher;
class HttpClient;

// Sends every request to the active base URL (the one active when it leaves its origin's queue,
// should it have to wait); when a URL does not answer (connection failure,
// timeout, redirect, gateway error), moves the switcher to the next URL and sends the request
// once more through the whole chain. A request sent again is never switched again.
class DomainFailoverInterceptor final : public BaseInterceptor {
public:
    static constexpr auto retriedKey = "domainFailoverRetried";

    // The client is the one that carries this interceptor (held weakly: it owns us).
    DomainFailoverInterceptor(std::weak_ptr<HttpClient> client, std::shared_ptr<ApiBaseUrlSwitcher> switcher);

    QCoro::Task<RequestAction> onRequest(HttpRequest request) override;
    QCoro::Task<ErrorAction> onError(HttpError error) override;

    [[nodiscard]] static bool _shouldSwitchDomain(const HttpError &error);

private:
    std::weak_ptr<HttpClient> _client;
    std::shared_ptr<ApiBaseUrlSwitcher> _switcher;
};

} // namespace tervane::data
