/*
 * Mirrors OrdersService for the orders tab and adds one piece of state of its own, the busy flag.
 * Data flows one way: a service signal rebuilds a Mirror, and apply announces just the fields that
 * differ. Loading and retrying call the service and ignore its returned result, because the
 * outcome comes back through that mirror. The busy flag is shared by both, so a retry and a
 * load-more started here cannot overlap.
 */
#include "app/logic/orders/orders_store.h"

#include "app/logic/orders/orders_service.h"
#include "shared/async/spawn.h"
#include "shared/reactive/action.h"

namespace tervane::app {

OrdersStore::OrdersStore(OrdersService *service, QObject *parent)
    : QObject(parent)
    , _service(service)
{
    // Firing immediately matters because the store's own flags start as false while the service's
    // start as true: without it, isMoreOrder would block the first load-more. Once the service is
    // gone the Mirror is empty with all flags false.
    _disposer = shared::Reaction<Mirror>(
                    [this] {
                        return _service ? Mirror{_service->ordersList(), _service->isMoreOrder(), _service->isInitOrder(),
                                                 _service->isOrdersLoadFailed()}
                                        : Mirror{};
                    },
                    [this](const Mirror &mirror) { apply(mirror); })
                    .on(service, &OrdersService::ordersListChanged)
                    .on(service, &OrdersService::isMoreOrderChanged)
                    .on(service, &OrdersService::isInitOrderChanged)
                    .on(service, &OrdersService::isOrdersLoadFailedChanged)
                    .fireImmediately()
                    .start();
}

OrdersStore::~OrdersStore() = default;

void OrdersStore::apply(const Mirror &mirror)
{
    shared::Action action;
    // Compares the orders themselves, so a flag change that rebuilds the Mirror with the same list
    // does not announce ordersList again.
    if (_ordersList != mirror.ordersList) {
        _ordersList = mirror.ordersList;
        shared::notify(this, &OrdersStore::ordersListChanged);
    }
    if (_isMoreOrder != mirror.isMoreOrder) {
        _isMoreOrder = mirror.isMoreOrder;
        shared::notify(this, &OrdersStore::isMoreOrderChanged);
    }
    if (_isInitOrder != mirror.isInitOrder) {
        _isInitOrder = mirror.isInitOrder;
        shared::notify(this, &OrdersStore::isInitOrderChanged);
    }
    if (_isOrdersLoadFailed != mirror.isOrdersLoadFailed) {
        _isOrdersLoadFailed = mirror.isOrdersLoadFailed;
        shared::notify(this, &OrdersStore::isOrdersLoadFailedChanged);
    }
}

void OrdersStore::setLoading(bool value)
{
    if (_isLoadingPaginationOrder == value)
        return;
    shared::Action action;
    _isLoadingPaginationOrder = value;
    shared::notify(this, &OrdersStore::isLoadingPaginationOrderChanged);
}

QCoro::Task<> OrdersStore::loadOrdersAsync()
{
    QPointer<OrdersStore> self(this);
    // Tested and raised before the first wait, so a second call made while a page is loading
    // returns without a request.
    if (!_isMoreOrder || _isLoadingPaginationOrder || !_service)
        co_return;
    setLoading(true);
    // A local weak pointer, so the call does not go through the store's member.
    QPointer<OrdersService> service = _service;
    co_await service->fetchOrders();
    // The flag is lowered after a failed page too, so the user can try again; self is tested
    // because the tab's store may be destroyed during the wait.
    if (self)
        setLoading(false);
}

void OrdersStore::loadOrders()
{
    shared::spawn(loadOrdersAsync());
}

QCoro::Task<> OrdersStore::retryOrdersAsync()
{
    QPointer<OrdersStore> self(this);
    // Unlike load-more, this does not look at _isMoreOrder: it starts again from offset 0, where
    // the previous end of the list has no meaning.
    if (_isLoadingPaginationOrder || !_service)
        co_return;
    setLoading(true);
    QPointer<OrdersService> service = _service;
    // The true argument drops the loaded orders and makes any older page in flight stale.
    co_await service->fetchOrders(true);
    if (self)
        setLoading(false);
}

void OrdersStore::retryOrders()
{
    shared::spawn(retryOrdersAsync());
}

void OrdersStore::disposeControllers()
{
    // The service lives longer than the tab, so the store stops following it here; the last
    // mirrored values remain.
    _disposer.dispose();
}

QString OrdersStore::toString() const
{
    QStringList orders;
    for (const auto &order : _ordersList)
        orders << order.toString();
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("ordersList: [%1],\nisLoadingPaginationOrder: %2,\nisMoreOrder: %3,\nisInitOrder: %4")
        .arg(orders.join(QStringLiteral(", ")), flag(_isLoadingPaginationOrder), flag(_isMoreOrder),
             flag(_isInitOrder));
}

} // namespace tervane::app

#include "moc_orders_store.cpp"
