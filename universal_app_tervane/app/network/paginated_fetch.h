#pragma once

#include "app/network/network_request_handler.h"
#include "domain/entities/pagination_response_model.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::app {

template<typename T>
struct PageResult {
    QList<T> data;
    bool isNext = false;
    // The request failed: the empty page stands for a list that is unknown, not empty.
    bool failed = false;
};

inline constexpr int proxyPageSize = 100;

// One page of a list through the network request handler: "limit" and "offset" (when paged) and
// the search text as "query". A failure is an empty last page marked as failed.
template<typename T>
QCoro::Task<PageResult<T>> fetchPage(
    std::shared_ptr<NetworkRequestHandler> requests, int offset, QString query,
    std::function<QCoro::Task<shared::Result<domain::PaginationResponseModel<T>>>(shared::Json)> fetcher,
    bool showSnackBarError = false, bool withPagination = true)
{
    shared::Json params = shared::Json::object();
    if (withPagination) {
        params["limit"] = proxyPageSize;
        params["offset"] = offset;
    }
    if (!query.isEmpty())
        params["query"] = query;
    auto request = [fetcher, params] { return fetcher(params); };
    HandleOptions options;
    options.showSnackBarError = showSnackBarError;
    const auto page = co_await requests->handle(request, options);
    if (!page)
        co_return PageResult<T>{{}, false, true};
    co_return PageResult<T>{page->items, page->hasMore};
}

} // namespace tervane::app
