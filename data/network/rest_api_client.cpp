/*
 * Builds the HTTP client behind a RestApiClient and sends its requests. The constructor fixes the
 * options and the interceptor chain once; after that request() hands its arguments to
 * _requestByMethod, which fills an HttpRequest and fetches it, and passes back only the body.
 * Exceptions are mapped in request(), so a subclass that calls _requestByMethod directly gets them
 * unmapped.
 */
#include "data/network/rest_api_client.h"

#include "data/network/api_base_url_switcher.h"
#include "data/network/api_client_default_setting.h"
#include "data/network/http_client.h"
#include "data/network/http_client_builder.h"

namespace tervane::data {

RestApiClient::RestApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                             std::shared_ptr<const HttpClientBuilder> builder, RestApiClientOptions options)
    : _switcher(std::move(switcher))
    , _useDefaultInterceptors(options.useDefaultInterceptors)
    , _interceptors(std::move(options.interceptors))
{
    const QString baseUrl = options.baseUrl.isEmpty() ? _switcher->activeBaseUrl() : options.baseUrl;
    _httpClient = builder->createClient(BaseOptions{
        .baseUrl = baseUrl,
        .connectTimeout = options.connectTimeout,
        .sendTimeout = options.sendTimeout,
        .receiveTimeout = options.receiveTimeout,
        .followRedirects = options.followRedirects,
    });
    // The default interceptors take the finished _httpClient, so the chain can only be put
    // together after createClient. Appending it leaves interceptors the builder installed in
    // front.
    QList<std::shared_ptr<BaseInterceptor>> chain;
    if (_useDefaultInterceptors)
        chain = ApiClientDefaultSetting::requiredInterceptors(_httpClient, _switcher);
    chain.append(_interceptors);
    _httpClient->interceptors().append(chain);
}

RestApiClient::~RestApiClient() = default;

QCoro::Task<shared::Json> RestApiClient::request(RestMethod method, QString path, std::optional<shared::Json> body,
                                                 shared::Json queryParameters)
{
    try {
        // The co_await has to stand inside the try: a failure of the task is thrown where it is
        // awaited.
        const HttpResponse response =
            co_await _requestByMethod(std::move(body), method, std::move(path), std::move(queryParameters));
        co_return response.body;
    } catch (...) {
        throw HttpExceptionMapper().map(std::current_exception());
    }
}

QCoro::Task<HttpResponse> RestApiClient::_requestByMethod(std::optional<shared::Json> body, RestMethod method,
                                                          QString path, shared::Json queryParameters)
{
    // The client is kept by the caller's reference; its HTTP client keeps itself alive.
    HttpRequest request = _httpClient->newRequest(verb(method), std::move(path));
    // A query of another type, such as an array or null, is replaced by an empty object.
    request.queryParameters = queryParameters.is_object() ? std::move(queryParameters) : shared::Json::object();
    if (method != RestMethod::get)
        request.body = std::move(body);
    co_return co_await _httpClient->fetch(std::move(request));
}

} // namespace tervane::data
