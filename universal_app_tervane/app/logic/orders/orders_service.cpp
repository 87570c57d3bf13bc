/*
 * Loads the order history by offset and keeps it in one growing list, whose length is the next
 * offset. A generation counter guards the waits: clearing raises it, and a coroutine that finds a
 * different number on resuming leaves the state alone. A session starts with init, which clears,
 * loads the first page and then lowers the init flag whether or not the page arrived.
 */
#include "app/logic/orders/orders_service.h"

#include "app/network/network_request_handler.h"
#include "domain/usecases/orders/fetch_orders_use_case.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"

#include <QPointer>

namespace tervane::app {

OrdersService::OrdersService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases, QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
}

OrdersService::~OrdersService() = default;

QCoro::Task<bool> OrdersService::fetchOrders(bool isClear)
{
    QPointer<OrdersService> self(this);
    if (isClear) {
        // Raised even when the list is already empty, since an earlier first page may still be in
        // flight and would otherwise be added as well.
        ++_generation;
        if (!_ordersList.isEmpty()) {
            shared::Action action;
            _ordersList.clear();
            shared::notify(this, &OrdersService::ordersListChanged);
        }
    }
    // Read after the clearing above, so this request belongs to the new generation. The same goes
    // for isFirstPage, which is true after any clearing.
    const quint64 generation = _generation;
    const bool isFirstPage = _ordersList.isEmpty();
    shared::Json params = shared::Json::object();
    params["limit"] = pageSize;
    // With 50 orders loaded the next request asks for offset 50. A failed page adds nothing, so
    // the next try asks for the same offset.
    params["offset"] = _ordersList.size();
    const auto useCases = _useCases;
    auto request = [useCases, params] { return useCases.fetchOrdersUseCase->execute(params); };
    const auto page = co_await _requests->handle(request);
    // self comes first because _generation is a member. A stale answer, good or bad, changes
    // neither the list nor the flags.
    if (!self || generation != _generation)
        co_return false;
    if (!page) {
        if (isFirstPage) {
            shared::Action action;
            setIsOrdersLoadFailed(true);
        }
        co_return false;
    }
    shared::Action action;
    setIsOrdersLoadFailed(false);
    // An empty page leaves the list unannounced, but its hasMore is still taken over below, which
    // is how paging can end.
    if (!page->items.isEmpty()) {
        _ordersList.append(page->items);
        shared::notify(this, &OrdersService::ordersListChanged);
    }
    if (_isMoreOrder != page->hasMore) {
        _isMoreOrder = page->hasMore;
        shared::notify(this, &OrdersService::isMoreOrderChanged);
    }
    co_return true;
}

QCoro::Task<> OrdersService::init()
{
    QPointer<OrdersService> self(this);
    clearData();
    // Taken after clearData, which raises the counter; the plain fetchOrders below does not, so a
    // difference later means something else cleared the list.
    const quint64 generation = _generation;
    {
        shared::Action action;
        setIsInitOrder(true);
    }
    co_await fetchOrders();
    // A sign-out during the load has set the flag for the next session already.
    if (self && generation == _generation) {
        shared::Action action;
        setIsInitOrder(false);
    }
}

void OrdersService::clearData()
{
    ++_generation;
    shared::Action action;
    if (!_ordersList.isEmpty()) {
        _ordersList.clear();
        shared::notify(this, &OrdersService::ordersListChanged);
    }
    // Back to true, or a history that had ended would block load-more in the next session.
    if (!_isMoreOrder) {
        _isMoreOrder = true;
        shared::notify(this, &OrdersService::isMoreOrderChanged);
    }
    setIsInitOrder(true);
    setIsOrdersLoadFailed(false);
}

void OrdersService::setIsInitOrder(bool value)
{
    if (_isInitOrder == value)
        return;
    _isInitOrder = value;
    shared::notify(this, &OrdersService::isInitOrderChanged);
}

void OrdersService::setIsOrdersLoadFailed(bool value)
{
    shared::assign(this, _isOrdersLoadFailed, value, &OrdersService::isOrdersLoadFailedChanged);
}

} // namespace tervane::app

#include "moc_orders_service.cpp"
