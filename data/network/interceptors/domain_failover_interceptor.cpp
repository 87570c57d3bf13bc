/*
 * Points requests at the switcher's active base URL and retries a failed one on the next.
 * onRequest sets the address, onError decides whether the failure calls for a switch, and a mark
 * in the request's extra data limits it to one retry.
 */
#include "data/network/interceptors/domain_failover_interceptor.h"

#include "data/network/api_base_url_switcher.h"
#include "data/network/http_client.h"

namespace tervane::data {

DomainFailoverInterceptor::DomainFailoverInterceptor(std::weak_ptr<HttpClient> client,
                                                     std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : _client(std::move(client))
    , _switcher(std::move(switcher))
{
}

QCoro::Task<RequestAction> DomainFailoverInterceptor::onRequest(HttpRequest request)
{
    request.baseUrl = _switcher->activeBaseUrl();
    // A request that waits for its turn goes where the switcher points when the turn comes.
    request.baseUrlAtTurn = [switcher = _switcher] { return switcher->activeBaseUrl(); };
    co_return Next<HttpRequest>{std::move(request)};
}

bool DomainFailoverInterceptor::_shouldSwitchDomain(const HttpError &error)
{
    switch (error.type()) {
    case HttpErrorType::connectionTimeout:
    case HttpErrorType::sendTimeout:
    case HttpErrorType::receiveTimeout:
    case HttpErrorType::connectionError:
        return true;
    default:
        break;
    }
    // Cancelled requests and bad certificates without an answer end here and do not switch.
    if (!error.response() || error.response()->statusCode < 0)
        return false;
    const int status = error.response()->statusCode;
    // 302 and 503 switch; 404 and 500 do not, since the server itself has answered.
    return (status >= 300 && status <= 399) || status == 502 || status == 503 || status == 504;
}

QCoro::Task<ErrorAction> DomainFailoverInterceptor::onError(HttpError error)
{
    // The retry passes through this interceptor again; without the mark, its failure would start
    // another retry.
    if (error.request().extra.value(QLatin1String(retriedKey)).toBool() || !_shouldSwitchDomain(error))
        co_return Next<HttpError>{std::move(error)};
    // The locked pointer keeps the client alive while the retry is awaited.
    const auto client = _client.lock();
    if (!client)
        co_return Next<HttpError>{std::move(error)};
    // Passes the URL recorded in the failed request, as the active one may have changed while it
    // was under way.
    const std::optional<QString> next = _switcher->switchToNextAfter(error.request().baseUrl);
    if (!next)
        co_return Next<HttpError>{std::move(error)};

    HttpRequest again = error.request();
    again.baseUrl = *next;
    again.extra.insert(QLatin1String(retriedKey), true);
    std::optional<HttpResponse> answer;
    try {
        answer = co_await client->fetch(std::move(again));
    } catch (...) {
        // The caller learns why the first URL failed, not the second.
    }
    // A successful retry turns the failure into an ordinary answer for the caller.
    if (answer)
        co_return Resolve{std::move(*answer)};
    co_return Next<HttpError>{std::move(error)};
}

} // namespace tervane::data
