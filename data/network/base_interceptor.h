#pragma once

#include "data/network/http_error.h"
#include "data/network/http_request.h"
#include "data/network/http_response.h"

#include <QCoro/QCoroTask>

#include <variant>

namespace tervane::data {

// What a hook decides: pass the value on to the next interceptor, end the request with an
// answer, or end it with an error.
template<typename T>
struct Next {
    T value;
};
struct Resolve {
    HttpResponse response;
};
struct Reject {
    HttpError error;
};

using RequestAction = std::variant<Next<HttpRequest>, Resolve, Reject>;
using ResponseAction = std::variant<Next<HttpResponse>, Resolve, Reject>;
using ErrorAction = std::variant<Next<HttpError>, Resolve, Reject>;

// An interceptor of the HTTP client. Every hook passes on by default. Hooks of overlapping
// requests interleave wherever they wait: there is no queue.
class BaseInterceptor {
public:
    virtual ~BaseInterceptor() = default;

    virtual QCoro::Task<RequestAction> onRequest(HttpRequest request);
    virtual QCoro::Task<ResponseAction> onResponse(HttpResponse response);
    virtual QCoro::Task<ErrorAction> onError(HttpError error);
};

} // namespace tervane::data
