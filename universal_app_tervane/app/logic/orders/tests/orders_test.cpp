// OrdersService and OrdersStore over an in-memory orders API.
#include "app/logic/orders/orders_service.h"
#include "app/logic/orders/orders_store.h"

#include "app/logic/proxy/tests/proxy_fakes.h"
#include "di/service_use_cases.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using tervane::testing::ProxyWorld;

namespace {

// Builds count orders with consecutive ids: ordersFrom(1, 12) gives ids 1 to 12. Only the id is
// set, as these tests count orders and do not read them.
QList<domain::OrderModel> ordersFrom(qint64 first, qint64 count)
{
    QList<domain::OrderModel> list;
    for (qint64 id = first; id < first + count; ++id)
        list << domain::OrderModel{.id = id};
    return list;
}

class OrdersTest : public ::testing::Test {
protected:
    OrdersTest()
    {
        // Registered before the store is made, so the factory can find in the container the same
        // service that the tests drive directly.
        world.container.registerSingleton<OrdersService>(service);
        store.reset(makeOrdersStore(ShellWiring{.locator = &world.container}));
    }

    // The order of these members matters: the service is built from world, so world comes first,
    // and destruction runs in reverse, with the store going before the service.
    ProxyWorld world;
    std::shared_ptr<OrdersService> service =
        std::make_shared<OrdersService>(world.requests, ordersServiceUseCases(world.container));
    std::unique_ptr<OrdersStore> store;
};

} // namespace

TEST_F(OrdersTest, AShortFirstPageEndsPaging)
{
    world.orders->orders = ordersFrom(1, 12);
    // True before any load: the service starts with the flag raised and the store copied it on
    // construction.
    EXPECT_TRUE(store->isInitOrder());
    world.finish(service->init());
    EXPECT_FALSE(store->isInitOrder());
    EXPECT_EQ(store->ordersList().size(), 12);
    EXPECT_FALSE(store->isMoreOrder());
    // Returns at the store's guard because isMoreOrder is false, so the query count stays at 1.
    world.finish(store->loadOrdersAsync());
    EXPECT_EQ(world.orders->queries.size(), 1) << "nothing follows a short page";
}

TEST_F(OrdersTest, AFullPageAsksForTheNextOneOnceAtATime)
{
    // With pages of 50, 60 orders make one full page and a second of 10.
    world.orders->orders = ordersFrom(1, 60);
    world.finish(service->init());
    EXPECT_TRUE(store->isMoreOrder());
    // Set after the first load, so only the second page is slow enough to be caught in flight.
    world.orders->delay = 1000ms;
    auto loading = store->loadOrdersAsync();
    world.settle();
    EXPECT_TRUE(store->isLoadingPaginationOrder());
    // A second call while the first is waiting; it finds the busy flag raised and sends nothing,
    // which the count of two queries confirms.
    world.finish(store->loadOrdersAsync());
    world.finish(std::move(loading));
    ASSERT_EQ(world.orders->queries.size(), 2);
    // The offset is the length of the loaded list, 50, and not a page number.
    EXPECT_EQ(shared::toBytes(world.orders->queries.last()), R"({"limit":50,"offset":50})");
    EXPECT_EQ(store->ordersList().size(), 60);
    EXPECT_FALSE(store->isLoadingPaginationOrder());
}

TEST_F(OrdersTest, AFailedPageKeepsTheFlagsAndTheFirstLoadStillEnds)
{
    world.orders->fail = true;
    world.finish(service->init());
    EXPECT_FALSE(store->isInitOrder());
    // The service takes hasMore only from a page that arrived, so a failure leaves the flag at its
    // initial true.
    EXPECT_TRUE(store->isMoreOrder()) << "the next load-more tries the same offset";
    EXPECT_TRUE(store->ordersList().isEmpty());
    EXPECT_EQ(world.snackBars.size(), 1);
}

TEST_F(OrdersTest, SignOutEmptiesTheHistoryAndDropsAPageInFlight)
{
    world.orders->orders = ordersFrom(1, 60);
    world.finish(service->init());
    world.orders->delay = 1000ms;
    // Called on the service, past the store's guard, so the test is about the generation check
    // alone.
    auto loading = service->fetchOrders();
    world.settle();
    // Raises the generation while the page for offset 50 is waiting; its 10 orders must not reach
    // the emptied list.
    service->clearData();
    world.finish(std::move(loading));
    EXPECT_TRUE(store->ordersList().isEmpty());
    EXPECT_TRUE(store->isInitOrder());

    // The refresh after a purchase empties the list at once and starts from offset 0.
    world.orders->delay = 0ms;
    // Refills the list with 50 orders, so the emptiness checked below comes from the refresh and
    // not from the earlier clearing.
    world.finish(service->init());
    world.orders->delay = 1000ms;
    auto refresh = service->fetchOrders(true);
    // Holds before anything is awaited: the service clears the list ahead of its first wait, and
    // the coroutine runs that far when called.
    EXPECT_TRUE(store->ordersList().isEmpty());
    world.finish(std::move(refresh));
    EXPECT_EQ(world.orders->queries.last()["offset"], 0);
    EXPECT_EQ(store->ordersList().size(), 50);
}

// A failed first page is told apart from an empty history until a retry brings the page; the
// retry asks from offset 0 with the load-more flag raised, and a failed next page is no such
// failure.
TEST_F(OrdersTest, AFailedFirstPageIsKnownAsFailedUntilARetryBringsIt)
{
    world.orders->orders = ordersFrom(1, 60);
    world.orders->fail = true;
    world.finish(service->init());
    EXPECT_TRUE(store->isOrdersLoadFailed());
    EXPECT_FALSE(store->isInitOrder());

    world.orders->fail = false;
    world.orders->delay = 1000ms;
    // The store is not busy after the failed init, so the retry passes its guard and clears the
    // list, which makes the offset 0.
    auto retry = store->retryOrdersAsync();
    world.settle();
    EXPECT_TRUE(store->isLoadingPaginationOrder());
    // Clearing does not touch the failure flag; only an arrived page or clearData lowers it.
    EXPECT_TRUE(store->isOrdersLoadFailed()) << "the error stays, busy, until the answer";
    world.finish(std::move(retry));
    EXPECT_FALSE(store->isOrdersLoadFailed());
    EXPECT_FALSE(store->isLoadingPaginationOrder());
    EXPECT_EQ(store->ordersList().size(), 50);
    EXPECT_EQ(world.orders->queries.last()["offset"], 0);

    world.orders->fail = true;
    // The list holds 50 orders, so this is not a first page and its failure leaves the flag alone.
    world.finish(store->loadOrdersAsync());
    EXPECT_FALSE(store->isOrdersLoadFailed()) << "the loaded orders stay on screen";
    EXPECT_EQ(store->ordersList().size(), 50);

    // A clearing reload (after a purchase) that fails is a failed first load too; sign-out forgets it.
    world.finish(service->fetchOrders(true));
    // The list was emptied before the request, so the service counts this as a first page although
    // orders had been loaded earlier.
    EXPECT_TRUE(store->isOrdersLoadFailed());
    service->clearData();
    EXPECT_FALSE(store->isOrdersLoadFailed());
}
