/*
 * Default hooks that wrap their value unchanged in Next, so HttpClient's loop moves on and a
 * subclass overrides just the hooks it needs.
 */
#include "data/network/base_interceptor.h"

namespace tervane::data {

QCoro::Task<RequestAction> BaseInterceptor::onRequest(HttpRequest request)
{
    co_return Next<HttpRequest>{std::move(request)};
}

QCoro::Task<ResponseAction> BaseInterceptor::onResponse(HttpResponse response)
{
    co_return Next<HttpResponse>{std::move(response)};
}

QCoro::Task<ErrorAction> BaseInterceptor::onError(HttpError error)
{
    co_return Next<HttpError>{std::move(error)};
}

} // namespace tervane::data
