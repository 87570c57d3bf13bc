#pragma once

#include <QList>

namespace tervane::domain {

// One page of a paged list. hasMore is true when the page came back full, so another may follow.
template<typename T>
struct PaginationResponseModel {
    QList<T> items;
    bool hasMore = false;
};

} // namespace tervane::domain
