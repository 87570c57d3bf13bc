#pragma once

#include "data/network/http_exception_mapper.h"
#include "data/network/http_response.h"
#include "data/network/rest_method.h"
#include "data/network/success_response_mappers.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace tervane::data {

class ApiBaseUrlSwitcher;
class BaseInterceptor;
class HttpClient;
class HttpClientBuilder;

struct RestApiClientOptions {
    // Empty: the switcher's active URL when the client is made.
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{90000};
    std::chrono::milliseconds sendTimeout{90000};
    std::chrono::milliseconds receiveTimeout{90000};
    bool followRedirects = true;
    // The client's own interceptors, after the default ones.
    QList<std::shared_ptr<BaseInterceptor>> interceptors;
    // Whether domain failover comes first.
    bool useDefaultInterceptors = true;
};

// The base of every web-API client: one HTTP client for the client's whole life, with the
// request logger, domain failover (unless left out) and the client's own interceptors, in that
// order. Every failure reaches the caller as a RemoteException; an error body that cannot be read
// throws ErrorBodyFormatError instead.
class RestApiClient {
public:
    RestApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher, std::shared_ptr<const HttpClientBuilder> builder,
                  RestApiClientOptions options = {});
    virtual ~RestApiClient();
    RestApiClient(const RestApiClient &) = delete;
    RestApiClient &operator=(const RestApiClient &) = delete;

    // The answer's body as it came (any JSON value, a text, or null for no body). The body is a
    // JSON object or array and is never sent with GET; the query is a JSON object.
    //
    // Inside a coroutine, pass no braced aggregate (`{.x = ...}`) within the co_await expression:
    // g++ 12 destroys such temporaries wrongly and the program crashes later.
    QCoro::Task<shared::Json> request(RestMethod method, QString path, std::optional<shared::Json> body = std::nullopt,
                                      shared::Json queryParameters = shared::Json::object());

    // One JSON object, decoded.
    template<typename T>
    QCoro::Task<T> request(RestMethod method, QString path, Decoder<T> decoder,
                           std::optional<shared::Json> body = std::nullopt,
                           shared::Json queryParameters = shared::Json::object())
    {
        const shared::Json answer =
            co_await request(method, std::move(path), std::move(body), std::move(queryParameters));
        co_return mapped([&] { return JsonObjectResponseMapper().map<T>(answer, decoder); });
    }

    // A JSON array of objects, each decoded, in order.
    template<typename T>
    QCoro::Task<QList<T>> requestList(RestMethod method, QString path, Decoder<T> decoder,
                                      std::optional<shared::Json> body = std::nullopt,
                                      shared::Json queryParameters = shared::Json::object())
    {
        const shared::Json answer =
            co_await request(method, std::move(path), std::move(body), std::move(queryParameters));
        co_return mapped([&] { return JsonArrayResponseMapper().map<T>(answer, decoder); });
    }

    [[nodiscard]] const std::shared_ptr<HttpClient> &httpClient() const { return _httpClient; }

protected:
    QCoro::Task<HttpResponse> _requestByMethod(std::optional<shared::Json> body, RestMethod method, QString path,
                                               shared::Json queryParameters);

private:
    // Runs a mapping step; what it throws becomes the RemoteException of the request.
    template<typename F>
    static auto mapped(F &&step) -> decltype(step())
    {
        try {
            return step();
        } catch (...) {
            throw HttpExceptionMapper().map(std::current_exception());
        }
    }

    std::shared_ptr<ApiBaseUrlSwitcher> _switcher;
    bool _useDefaultInterceptors;
    QList<std::shared_ptr<BaseInterceptor>> _interceptors;
    std::shared_ptr<HttpClient> _httpClient;
};

} // namespace tervane::data
