// The orders, product list, checkout and country picker screens over the program's own stores (its
// container and shells over the fake web API): their loading, empty and filled states, what their
// taps change, both layouts where they differ and both languages for a few texts. Any QML warning
// fails the test.
#include "app/design/design_system.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/main/main_service.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/shell_scope.h"
#include "testing/program/program_view_test.h"
#include "qml/shop/shop_format.h"
#include "router/router.h"
#include "shared/async/spawn.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/billing_area.h"
#include "testing/qml_harness/keyboard_walk.h"
#include "testing/qml_harness/paged_list_place.h"
#include "testing/qml_harness/qml_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <algorithm>

// The QML modules are linked in statically. These macros refer to their plugins, so the linker
// keeps them and `import Tervane.Shop` in the inline QML below can be resolved.
Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ShopPlugin)

using namespace tervane;
using shared::Json;
using tervane::testing::FakeBillingArea;
using tervane::testing::FakeDirectoryArea;
using tervane::testing::FakeFault;
using tervane::testing::FakeOrdersArea;
using tervane::testing::FakeResponse;
using tervane::testing::FakeWebApi;

namespace {

// The values of ButtonType.
constexpr int primaryButton = 0;
// These are compared as plain numbers with the main button's `type` property, so a change in the
// enum's order must be repeated here.
constexpr int disabledButton = 5;
constexpr int greenButton = 7;

// The same texts place the faults and count the requests. Faults and counts must name one path, or
// a test would wait for a request it does not see.
const QString pricesPath = QStringLiteral("/landing/table-prices");
const QString amountsPath = QStringLiteral("/order/amounts");
const QString ordersPath = QStringLiteral("/orders");

// An order as the web API sends it.
Json order(qint64 id, qint64 ipType, qint64 ipVersion, const QString &dateEnd)
{
    // An empty `dateEnd` is sent as an empty string and not left out. Address kind 1 with version
    // 4 is the dedicated product on the card, and 2 with 4 the shared one.
    return {{"id", id},
            {"create_date", "2025-12-01T10:30:00"},
            {"ip_type", ipType},
            {"ip_version", ipVersion},
            {"country_id", "de"},
            {"proxy_count", 25},
            {"earliest_date_end", dateEnd.toStdString()}};
}

// Orders with consecutive ids and no end date: ordersFrom(100, 60) gives the ids 100 to 159.
Json ordersFrom(qint64 firstId, int count)
{
    Json orders = Json::array();
    for (int i = 0; i < count; ++i)
        orders.push_back(order(firstId + i, 1, 4, QString()));
    return orders;
}

// A price band as the web API sends it: [low, high] proxies at these prices per proxy by period.
Json band(int low, int high, std::initializer_list<std::pair<int, double>> prices)
{
    // Each {days, price} pair becomes one entry, so band(1, 99, {{21, 1.5}, {30, 1.4}}) offers two
    // periods for the same quantities.
    Json periods = Json::array();
    for (const auto &[days, price] : prices)
        periods.push_back({{"period", days}, {"period_price", price}});
    return {{"quantity", Json::array({low, high})}, {"periods", periods}};
}

// The sample account's shop: four countries, three products (shared IPv4, dedicated IPv4 from
// ten proxies, and MTProxy, which the client adds itself) and a balance of $ 7.50.
void shopData(FakeWebApi &server)
{
    // The name is the same in each language, so a country's text does not change when a test
    // switches the language.
    const auto country = [](const char *code, const char *name) {
        return Json{{"code", code}, {"name_en", name}, {"name_ru", name}, {"name_local", name}, {"flag_url", ""}};
    };
    server.state().area<FakeDirectoryArea>().countries = Json::array(
        {country("at", "Austria"), country("au", "Australia"), country("de", "Germany"), country("nl", "Netherlands")});
    auto &billing = server.state().area<FakeBillingArea>();
    // The shortest periods differ on purpose of the cards: 21 days for the shared product and 5
    // for the dedicated one. The bands of each join without a gap and end at 2000, the largest
    // quantity the form offers.
    billing.priceTable = Json{
        {"shared_ipv4", Json::array({band(1, 99, {{21, 1.5}, {30, 1.4}}), band(100, 2000, {{21, 1.2}, {30, 1.1}})})},
        {"dedicated_ipv4", Json::array({band(10, 99, {{5, 3.0}, {30, 2.8}}), band(100, 2000, {{5, 2.5}, {30, 2.2}})})}};
    // $ 7.50 is exactly five shared proxies for 21 days, 5 × 1.50. The checkout tests lean on
    // this: the balance is just enough, and one cent less is not. Changing a price or this number
    // changes what they prove.
    billing.balanceHundredths = 750;
    // The history starts empty; tests that need orders put them in later through `serveOrders` or
    // directly.
    server.state().area<FakeOrdersArea>().orders = Json::array();
}

// Passed to `open` as its server change. The fault has no count, so it fails each price request
// until `clearFaults`.
void failPriceTable(FakeWebApi &server)
{
    server.addFault(FakeFault::status(500).on(QStringLiteral("GET"), pricesPath));
}

// A missing object gives a text no screen shows, so the comparison fails and names the problem
// instead of dereferencing null. An item with an empty text stays distinct from one that is not
// there.
QString textOf(QObject *object)
{
    return object ? object->property("text").toString() : QStringLiteral("<missing>");
}

// Each test opens the program with `open`, loads one screen over the live stores with a `load…`
// helper, then clicks or types and checks three places: the screen's items by object name, the
// store behind them, and the requests the fake server saw. Waits go through `waitUntil` or
// `answered`, since answers arrive through the event loop and not within the call that asks.
class ShopViewTest : public tervane::testing::ProgramViewTest {
protected:
    // The same size `load` gives each screen, so an item's position in the screen is also its
    // place in the window when it is clicked.
    ShopViewTest()
        : ProgramViewTest(QSize(440, 1000))
    {
    }

    // The dialog last built by `openRequestedDialog`, owned here and not by the screen.
    std::unique_ptr<QObject> dialog;

    void SetUp() override
    {
        // The formatter singleton of this engine tells the time by the world's clock.
        auto *format = tervane::testing::qmlSingleton<app::ShopFormat>(harness, "Tervane.Shop", "ShopFormat");
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
    }

    void TearDown() override
    {
        // Objects go before what they read: first the dialog, then the views, and the stores last
        // with the world. In another order, bindings could run against stores already destroyed.
        dialog.reset();
        closeViews();
        // Nothing stays held past the test.
        api.clearFaults();
        api.releaseHeld();
        closeWorld();
    }

    // The program signed in over the shop's data, changed first by `serverSetUp`; on the desktop
    // or with the phones' routes. With `waitForForm` the buying form is built and ready.
    void open(const std::function<void(FakeWebApi &)> &serverSetUp = {}, bool waitForForm = true, bool isDesktop = true)
    {
        // `openShells` only builds the program; the loads that follow the sign-in come after it,
        // so the server has its data and faults before they ask.
        ASSERT_NO_FATAL_FAILURE(openShells(
            [serverSetUp](FakeWebApi &server) {
                // The common data goes in first, so a test's own change wins: one that sets the
                // balance to 749 replaces the 750 set here.
                shopData(server);
                if (serverSetUp)
                    serverSetUp(server);
            },
            isDesktop));
        ASSERT_NO_FATAL_FAILURE(signIn());
        // Read from the server after the test's change, so the wait below compares with the
        // balance this test really serves.
        const auto served =
            billing::Money::fromHundredths(qint64(api.state().area<FakeBillingArea>().balanceHundredths));
        // Until the balance has arrived, the checkout treats it as unknown and asks for it before
        // it buys, which is another path than most tests mean to take.
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return balance()->currentBalance().balance == served; }));
        // Tests whose prices fail or are held pass false, since the form cannot get ready there
        // and this wait would fail.
        if (waitForForm) {
            ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return isFormReady(); }));
        }
    }
    // Two separate switches must agree: the design system's form factor decides how the screens
    // are laid out, and the last argument which routes the shells have.
    void openOnPhone(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        usePhoneLayout();
        open(serverSetUp, true, false);
    }

    [[nodiscard]] app::OrdersStore *orders() { return qobject_cast<app::OrdersStore *>(stores().ordersStore()); }
    [[nodiscard]] app::SubscriptionsStore *shop() { return shellScope().lookup<app::SubscriptionsStore>(); }
    [[nodiscard]] app::BalanceStore *balance() { return qobject_cast<app::BalanceStore *>(stores().balanceStore()); }
    [[nodiscard]] app::SettingsStore *settings() { return stores().settingsStore(); }
    [[nodiscard]] QString location() const { return router()->location(); }
    // The prices, the form's quantity control and the MTProxy amount arrive one after another, the
    // last by its own request. Going on before it would leave the third card without its price and
    // the main button busy.
    [[nodiscard]] bool isFormReady()
    {
        // The lookup can find nothing, so it is checked before the store is asked.
        app::SubscriptionsStore *store = shop();
        return store && !store->isLoadingSub() && store->hasCountController() && !store->isLoadingMtProxyAmount();
    }


    // The server's orders from now on, loaded again as the session's start loads them.
    void serveOrders(const Json &orderList)
    {
        // Replaces the whole list on the server; what the store already holds changes only with
        // the load below.
        api.state().area<FakeOrdersArea>().orders = orderList;
        // The load runs on its own after this call, but the store's initial flag is raised at
        // once, so the wait below cannot pass on the state from before.
        shared::spawn(locator().get<app::OrdersService>()->init());
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !orders()->isInitOrder(); }));
    }

    // A coupon checked by the server for the current choice.
    void applyCoupon(const QString &coupon)
    {
        // The server prices the coupon for the present product, period and quantity, so a test
        // makes its choice first: tapping a product afterwards resets the coupon.
        shop()->setCouponControllerText(coupon);
        shop()->applyCoupon(QStringLiteral("en"));
        // The coupon counts as applied only when the server's answer is in, not when the button is
        // pressed.
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return shop()->isCouponApply(); }));
    }

    // Works on a screen already loaded; its texts follow after `settle`, with no new load.
    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    // Wraps a pointer to a store as a plain QObject pointer, whatever its own class, so that it
    // can be handed over as a QML property.
    static QVariant object(QObject *value) { return QVariant::fromValue(value); }

    // Creates one screen from a line of QML. `properties` is a copy, to which the size is added
    // before the screen gets them as it is made, so its bindings never run without their stores.
    QQuickItem *load(const char *type, QVariantMap properties)
    {
        properties.insert(QStringLiteral("width"), 440);
        properties.insert(QStringLiteral("height"), 1000);
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Shop\n") + type + " {}\n";
        QQuickItem *root = harness.loadInline(qml, properties);
        // An expectation and not an assertion, as this function returns a value: on failure the
        // warnings are printed and the caller gets null.
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        // Lets bindings and layout come to rest, so positions and visibility can be read at once
        // by the caller.
        harness.settle();
        return root;
    }
    [[nodiscard]] QVariant countries() { return object(stores().directoryStore()->countriesList()); }

    QQuickItem *loadOrders()
    {
        return load("OrdersScreen", {{QStringLiteral("store"), object(orders())},
                                     {QStringLiteral("mainStore"), object(stores().mainStore())},
                                     {QStringLiteral("navigation"), object(&navigation())},
                                     {QStringLiteral("countries"), countries()}});
    }
    QQuickItem *loadProducts()
    {
        return load("SubscriptionsScreen", {{QStringLiteral("store"), object(shop())},
                                            {QStringLiteral("balanceStore"), object(balance())},
                                            {QStringLiteral("navigation"), object(&navigation())}});
    }
    // `at` only tells the screen which route it stands on; it does not move the router. Tests that
    // check a route relative to the checkout go there with the router first.
    QQuickItem *loadCheckout(const char *at = "/subsriptions")
    {
        return load("CreateOrderScreen", {{QStringLiteral("store"), object(shop())},
                                          {QStringLiteral("balanceStore"), object(balance())},
                                          {QStringLiteral("settingsStore"), object(settings())},
                                          {QStringLiteral("navigation"), object(&navigation())},
                                          {QStringLiteral("countries"), countries()},
                                          {QStringLiteral("location"), QString::fromLatin1(at)}});
    }
    QQuickItem *loadCountries()
    {
        return load("CountriesScreen", {{QStringLiteral("store"), object(shop())},
                                        {QStringLiteral("navigation"), object(&navigation())},
                                        {QStringLiteral("directoryStore"), object(stores().directoryStore())}});
    }

    // Every confirmation asked for since `baseline`: those shown and those waiting their turn.
    [[nodiscard]] int snackBarsSince(int baseline)
    {
        // The serial counts what has been shown, so a bar still in the queue has to be added: two
        // copies 1.5 seconds apart give one shown and one waiting, 2 in all.
        return navigation().snackBars()->serial() - baseline + int(navigation().snackBars()->waitingCount());
    }
    [[nodiscard]] QString shownSnackBar()
    {
        const app::SnackBarQueue &bars = *navigation().snackBars();
        return bars.text() + QStringLiteral(":") + QString::number(bars.durationInSeconds());
    }
    // No snack bar shows or waits; the serial to count the next ones from.
    int clearSnackBars()
    {
        // Hiding one bar brings up the next that waits, hence the loop. The serial is read
        // afterwards, since each bar brought up on the way counts too.
        while (navigation().snackBars()->visible())
            navigation().snackBars()->hideCurrent();
        return navigation().snackBars()->serial();
    }

    // Builds the newest dialog the screen opened on the navigation(), as the overlay layer would.
    QObject *openRequestedDialog()
    {
        // The fixture keeps the dialog and hands out a plain pointer, valid until the next call or
        // the end of the test.
        dialog = createTopOverlay();
        return dialog.get();
    }

    // The price loads so far failed, and the next one (the one the screen sees) is on its way,
    // held by the server; `asked` is how many price requests came before it.
    void openWithPricesHeld(qsizetype &asked)
    {
        // The failure is awaited before the fault is cleared; otherwise a load still on its way
        // could succeed and fill the list the test needs empty.
        ASSERT_NO_FATAL_FAILURE(open(failPriceTable, false));
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return shop()->isSubscriptionsError(); }));
        api.clearFaults();
        // A count of one holds just the next request. A later price load in the same test passes
        // straight through.
        api.addFault(FakeFault::held().on(QStringLiteral("GET"), pricesPath).count(1));
        // Taken before the load starts, so that a count above it means the held request has
        // reached the server.
        asked = requestsTo("GET", pricesPath);
        shop()->fetchSubscriptions();
        // The store is busy as soon as the call returns, which says nothing yet about the server.
        // Callers therefore wait for the request count to rise before they release the answer.
        ASSERT_TRUE(shop()->isLoadingSub());
    }

    // The price list fails: the screen shows the error with its retry; a retry that fails again
    // keeps it, one that succeeds shows the products.
    void failPricesThenRetry(bool checkout)
    {
        // One course of events for both screens; `checkout` picks the screen and what it must hide
        // and show.
        ASSERT_NO_FATAL_FAILURE(open(failPriceTable, false));
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return shop()->isSubscriptionsError(); }));
        if (checkout)
            loadCheckout();
        else
            loadProducts();
        auto *error = harness.find(QStringLiteral("priceListError"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        // Looked up inside the error, as the information block's object names are the same
        // wherever it is used.
        EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationTitle"))),
                  QStringLiteral("Could not load the prices"));
        if (checkout)
            EXPECT_FALSE(harness.find(QStringLiteral("createOrderLoading"))->isVisible());
        else
            EXPECT_FALSE(harness.find(QStringLiteral("subscriptionsList"))->isVisible());

        // The same button serves both retries below, so the error has to stay the same item while
        // the first one runs.
        auto *retry = error->findChild<QQuickItem *>(QStringLiteral("informationAction"));
        ASSERT_NE(retry, nullptr);
        const qsizetype asked = requestsTo("GET", pricesPath);
        harness.click(retry);
        // All three conditions are needed. The error flag is still set from the first failure, so
        // on its own it would let the wait end before the retry had been sent.
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] {
            return requestsTo("GET", pricesPath) > asked && !shop()->isLoadingSub() && shop()->isSubscriptionsError();
        }));
        EXPECT_TRUE(error->isVisible());

        // From here the server answers, and the next click is the retry that succeeds.
        api.clearFaults();
        harness.click(retry);
        // Waits for the whole form and not just the list, because the checkout's main button is
        // looked for next.
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return isFormReady(); }));
        EXPECT_FALSE(error->isVisible());
        if (checkout) {
            EXPECT_FALSE(harness.find(QStringLiteral("createOrderLoading"))->isVisible());
            EXPECT_NE(harness.find(QStringLiteral("orderMainButton")), nullptr);
        } else {
            EXPECT_TRUE(harness.find(QStringLiteral("subscriptionsList"))->isVisible());
            // The third card is MTProxy, which is not in the price table, so it shows that the
            // client's own product came back as well.
            EXPECT_NE(harness.find(QStringLiteral("subscriptionCard_2")), nullptr);
        }
    }
};

// Each value the current quantity takes, in order.
class QuantityLog {
public:
    // Starts from the quantity at this moment, which is not logged: after selectQuantity(5), a
    // press on plus logs just 6.
    explicit QuantityLog(app::SubscriptionsStore *store)
        : _last(store->currentQuantity())
    {
        // The signal tells of a changed choice, which need not be the quantity, so each call is
        // compared with the last value and an unchanged one adds nothing. The connection has no
        // receiver object to end it.
        _connection = QObject::connect(store, &app::SubscriptionsStore::currentChoiceChanged, [this, store] {
            if (store->currentQuantity() != _last)
                values << (_last = store->currentQuantity());
        });
    }
    // The lambda holds `this`, and the store lives on after the log. Without the disconnect, a
    // later change would write into a destroyed object.
    ~QuantityLog() { QObject::disconnect(_connection); }

    QList<int> values;

private:
    int _last;
    QMetaObject::Connection _connection;
};

// --- Orders ------------------------------------------------------------------------------------

TEST_F(ShopViewTest, OrdersShowFivePlaceholdersUntilTheFirstPageArrives)
{
    open();
    api.state().area<FakeOrdersArea>().orders = Json::array({order(1, 1, 4, QString())});
    // The answer is held so that the loading state lasts until the test has looked at it.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), ordersPath).count(1));
    const qsizetype asked = requestsTo("GET", ordersPath);
    // Runs the first load again, as at the session's start; the program's own has already finished
    // within `open`.
    shared::spawn(locator().get<app::OrdersService>()->init());
    ASSERT_TRUE(orders()->isInitOrder());
    loadOrders();
    EXPECT_TRUE(harness.find(QStringLiteral("ordersPlaceholders"))->isVisible());
    EXPECT_EQ(harness.findAll(QStringLiteral("shimmer")).size(), 5);
    EXPECT_FALSE(harness.find(QStringLiteral("ordersEmptyArea"))->isVisible());

    // The answer can be let go only once the server has the request, so its arrival is awaited
    // first.
    ASSERT_TRUE(answered([&] { return requestsTo("GET", ordersPath) > asked; }));
    api.releaseHeld();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !orders()->isInitOrder(); }));
    EXPECT_FALSE(harness.find(QStringLiteral("ordersPlaceholders"))->isVisible());
    EXPECT_EQ(harness.findAll(QStringLiteral("orderWidget")).size(), 1);
}

TEST_F(ShopViewTest, NoOrdersInviteToTheBuyTabInBothLanguages)
{
    open();
    loadOrders();
    EXPECT_TRUE(harness.find(QStringLiteral("ordersEmptyArea"))->isVisible());
    EXPECT_EQ(textOf(harness.find(QStringLiteral("informationTitle"))), QStringLiteral("No orders"));
    EXPECT_EQ(textOf(harness.find(QStringLiteral("informationText"))), QStringLiteral("You have not placed\nany orders yet."));
    // Switched while the screen is up: the texts must follow without a reload.
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(harness.find(QStringLiteral("informationTitle"))), QStringLiteral("Нет ни одного заказа"));

    // The button has to move both things: the route, and the index the navigation bar marks its
    // tab by.
    harness.click(harness.find(QStringLiteral("informationAction")));
    EXPECT_EQ(location(), QStringLiteral("/subsriptions"));
    EXPECT_EQ(locator().get<app::MainService>()->indexNavBar(), 1);
}

// A failed first page is no empty history: the error and its retry show instead of the invitation;
// the strip is busy while the retry runs, and the orders show once it brings them.
TEST_F(ShopViewTest, AFailedFirstPageOfOrdersShowsAnErrorWithARetry)
{
    open([](FakeWebApi &server) { server.addFault(FakeFault::status(500).on(QStringLiteral("GET"), ordersPath)); });
    ASSERT_TRUE(orders()->isOrdersLoadFailed());
    loadOrders();
    // Guarded, because the screen may delete the error once orders are there. A plain pointer
    // would then dangle in the check near the end, which accepts either outcome.
    QPointer<QQuickItem> error = harness.find(QStringLiteral("ordersLoadError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(harness.find(QStringLiteral("ordersEmptyArea"))->isVisible());
    EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationTitle"))),
              QStringLiteral("Could not load the orders"));

    api.clearFaults();
    // The retry is held, so its busy state can be seen and pressed against.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), ordersPath).count(1));
    api.state().area<FakeOrdersArea>().orders = Json::array({order(1, 1, 4, QString())});
    const qsizetype asked = requestsTo("GET", ordersPath);
    auto *retry = error->findChild<QQuickItem *>(QStringLiteral("informationAction"));
    harness.click(retry);
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return requestsTo("GET", ordersPath) == asked + 1; }));
    EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationActionText"))), QStringLiteral("Loading…"));
    // A second press while the first is still held.
    harness.click(retry);
    // A second request would leave through the event loop, so the loop is run before the count is
    // read; without this the check could pass too early.
    tervane::testing::processPostedEvents();
    EXPECT_EQ(requestsTo("GET", ordersPath), asked + 1) << "no second retry while one runs";

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationTitle"))),
              QStringLiteral("Не удалось загрузить заказы"));

    api.releaseHeld();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !orders()->isLoadingPaginationOrder(); }));
    EXPECT_TRUE(error.isNull() || !error->isVisible());
    EXPECT_EQ(harness.findAll(QStringLiteral("orderWidget")).size(), 1);
}

TEST_F(ShopViewTest, AnOrderCardShowsItsProductDatesAndFacts)
{
    open();
    const QDateTime now = clock->now();
    // 3 × 24 + 2 = 74 hours and 30 seconds ahead, which reads "3 days 2 hours"; the spare seconds
    // keep it off the edge of an hour. The second order ends exactly 30 days after it was created,
    // hence "Days=30".
    serveOrders(Json::array({order(4711, 1, 4, now.addSecs((3 * 24 + 2) * 3600 + 30).toString(Qt::ISODate)),
                             order(4712, 2, 4, QStringLiteral("2025-12-31T10:30:00"))}));
    loadOrders();
    const auto cards = harness.findAll(QStringLiteral("orderWidget"));
    ASSERT_EQ(cards.size(), 2);
    // Each card repeats the same object names, so a part is searched for within its own card and
    // not on the whole screen.
    const auto child = [](QQuickItem *card, const char *name) { return card->findChild<QObject *>(QString::fromLatin1(name)); };
    EXPECT_EQ(textOf(child(cards[0], "orderTypeName")), QStringLiteral("IPv4 Dedicated"));
    EXPECT_EQ(textOf(child(cards[0], "orderIdText")), QStringLiteral("ID 4711"));
    EXPECT_EQ(textOf(child(cards[0], "orderFrom")), QStringLiteral("From 01.12.2025 10:30"));
    EXPECT_EQ(textOf(child(cards[0], "orderRemaining")), QStringLiteral("Remaining 3 days 2 hours"));
    EXPECT_EQ(textOf(child(cards[0], "shopCountryNameText")), QStringLiteral("Germany"));
    // A shared IPv4 order whose end has passed: no time left shown.
    EXPECT_EQ(textOf(child(cards[1], "orderTypeName")), QStringLiteral("IPv4 Shared"));
    EXPECT_FALSE(qobject_cast<QQuickItem *>(child(cards[1], "orderRemaining"))->isVisible());
    QStringList facts;
    // The three rows share the names of their label and value, so each is read within its row and
    // joined as "label=value" for one comparison.
    for (auto *row : {"orderDaysRow", "orderQuantityRow", "orderExpiresRow"}) {
        auto *item = child(cards[1], row);
        facts << textOf(item->findChild<QObject *>(QStringLiteral("orderFactLabel"))) + QStringLiteral("=")
                     + textOf(item->findChild<QObject *>(QStringLiteral("orderFactValue")));
    }
    EXPECT_EQ(facts, (QStringList{QStringLiteral("Days=30"), QStringLiteral("IP quantity=25"),
                                  QStringLiteral("Expires=31.12.2025 10:30")}));
}

TEST_F(ShopViewTest, TappingTheOrderNumberTwiceCopiesOnce)
{
    open();
    serveOrders(Json::array({order(4711, 1, 4, QString())}));
    loadOrders();
    // Opening the program may have raised bars of its own, so they are cleared and only those
    // after this serial are counted.
    const int baseline = clearSnackBars();
    auto *button = harness.find(QStringLiteral("copyOrderIdButton"));
    // The fake clock does not move between these two clicks, so the second falls within the
    // control's hold of 1.5 seconds.
    harness.click(button);
    harness.click(button);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4711"));
    EXPECT_EQ(shownSnackBar(), QStringLiteral("Copied “4711”:3"));
    EXPECT_EQ(snackBarsSince(baseline), 1);
    // Exactly the length of the hold. The first confirmation still has half of its three seconds
    // to run, so the second one waits, and the count includes it.
    clock->advance(std::chrono::milliseconds(1500));
    harness.click(button);
    EXPECT_EQ(snackBarsSince(baseline), 2);
}

TEST_F(ShopViewTest, OrderCardsShowTheirEndDateAndWholeNumber)
{
    struct Case {
        const char *name;
        qint64 id;
        QString dateEnd;
        bool showsRemaining;
        const char *remaining;
    };
    open();
    // The end dates are relative to the program's clock, which exists only after `open`; hence the
    // cases are built here and not as constants.
    const QDateTime now = clock->now();
    // The first two hide the time left for different reasons: a date that cannot be read and one
    // that is over. The third is 3650 days, one hour and 30 seconds away and has an id beyond the
    // signed 32-bit range.
    const QList<Case> cases = {
        {"malformed end date: no time left shown, never zero", 4711, QStringLiteral("31.12.2026 10:00"), false, ""},
        {"past end date", 4712, now.addSecs(-3600).toString(Qt::ISODate), false, ""},
        {"far future", 3'000'000'000, now.addDays(3650).addSecs(3600 + 30).toString(Qt::ISODate), true,
         "Remaining 3650 days 1 hour"},
    };
    // Sent in the order of the cases, so card i on the screen belongs to case i.
    Json served = Json::array();
    for (const Case &c : cases)
        served.push_back(order(c.id, 1, 4, c.dateEnd));
    serveOrders(served);
    loadOrders();
    const auto cards = harness.findAll(QStringLiteral("orderWidget"));
    ASSERT_EQ(cards.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        auto *remaining = qobject_cast<QQuickItem *>(cards[i]->findChild<QObject *>(QStringLiteral("orderRemaining")));
        ASSERT_NE(remaining, nullptr);
        EXPECT_EQ(remaining->isVisible(), c.showsRemaining);
        if (c.showsRemaining) {
            EXPECT_EQ(textOf(remaining), QString::fromUtf8(c.remaining));
        }
        EXPECT_EQ(textOf(cards[i]->findChild<QObject *>(QStringLiteral("orderIdText"))),
                  QStringLiteral("ID ") + QString::number(c.id));
    }

    // The number past 2^31 is copied and confirmed whole.
    const int baseline = clearSnackBars();
    // The third card is the far-future order, whose id is 3'000'000'000.
    harness.click(qobject_cast<QQuickItem *>(cards[2]->findChild<QObject *>(QStringLiteral("copyOrderIdButton"))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3000000000"));
    EXPECT_EQ(shownSnackBar(), QStringLiteral("Copied “3000000000”:3"));
    EXPECT_EQ(snackBarsSince(baseline), 1);
}

// The server holds more orders than one page (50).
TEST_F(ShopViewTest, ScrollingNearTheEndAsksForTheNextPageUnlessOneIsLoading)
{
    open();
    // 120 orders make pages of 50, 50 and 20, so there is a second page to load and a third to
    // hold.
    serveOrders(ordersFrom(100, 120));
    loadOrders();
    auto *list = harness.find(QStringLiteral("ordersList"));
    ASSERT_NE(list, nullptr);
    const qsizetype firstPage = requestsTo("GET", ordersPath);
    // Scrolls to the end without a gesture; the list reacts to its position.
    list->setProperty("contentY", list->property("contentHeight").toReal());
    harness.settle();
    // The load must also be over: only then does the list's height include the second page, and
    // only then can the next ask be made.
    ASSERT_NO_FATAL_FAILURE(
        waitUntil([&] { return requestsTo("GET", ordersPath) > firstPage && !orders()->isLoadingPaginationOrder(); }));

    // The third page is held: while it loads, scrolling to the end again asks for nothing more.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), ordersPath).count(1));
    list->setProperty("contentY", list->property("contentHeight").toReal());
    harness.settle();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return requestsTo("GET", ordersPath) == firstPage + 2; }));
    ASSERT_TRUE(orders()->isLoadingPaginationOrder());
    // Away from the end and back, so the list nears its end a second time while the third page is
    // still on its way.
    list->setProperty("contentY", 0);
    harness.settle();
    list->setProperty("contentY", list->property("contentHeight").toReal());
    harness.settle();
    // Gives a surplus request the chance to be sent before the count is taken.
    tervane::testing::processPostedEvents();
    EXPECT_EQ(requestsTo("GET", ordersPath), firstPage + 2);
    // The search may return more than one spinner, and one that is visible is enough.
    bool spinnerShown = false;
    for (auto *spinner : harness.findAll(QStringLiteral("loadMoreSpinner")))
        spinnerShown = spinnerShown || spinner->isVisible();
    EXPECT_TRUE(spinnerShown);
}

TEST_F(ShopViewTest, TheOrdersKeepTheReadersPlaceWhileTheNextPageLoads)
{
    open();
    // 60 orders leave ten for the second page, enough to make the list grow under the reader.
    serveOrders(ordersFrom(100, 60));
    loadOrders();
    // The next page is held until the test lands it; each rise of the busy flag is one ask.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), ordersPath).count(1));
    const qsizetype firstPage = requestsTo("GET", ordersPath);
    int asks = 0;
    // The signal comes for both edges of the flag, so only the change to busy adds one. The view's
    // root is the receiver, which ends the connection when the view goes.
    QObject::connect(orders(), &app::OrdersStore::isLoadingPaginationOrderChanged, harness.root(),
                     [&] { asks += orders()->isLoadingPaginationOrder() ? 1 : 0; });
    // The helper scrolls the list and checks the reader's place. It is given how many asks were
    // made so far, how to wait until the server holds the request, and how to let the page arrive.
    tervane::testing::expectKeepsPlaceWhilePaging(
        harness, harness.find(QStringLiteral("ordersList")), [&] { return asks; },
        [&] { ASSERT_TRUE(answered([&] { return requestsTo("GET", ordersPath) == firstPage + 1; })); },
        [&] {
            // Released only now, so the place is compared before and after the rows are added.
            api.releaseHeld();
            ASSERT_TRUE(answered([&] { return !orders()->isLoadingPaginationOrder(); }));
        });
}

// --- Product list ------------------------------------------------------------------------------

TEST_F(ShopViewTest, ProductListShowsFivePlaceholdersWhileThePricesLoad)
{
    // The loads so far failed; the one the list sees is held.
    qsizetype asked = 0;
    ASSERT_NO_FATAL_FAILURE(openWithPricesHeld(asked));
    // The earlier loads left nothing behind, so what shows below can only be placeholders and not
    // old products.
    ASSERT_TRUE(shop()->subscriptionsList().isEmpty());
    loadProducts();
    EXPECT_EQ(harness.findAll(QStringLiteral("shimmer")).size(), 5);
    EXPECT_FALSE(harness.find(QStringLiteral("subscriptionsList"))->isVisible());

    ASSERT_TRUE(answered([&] { return requestsTo("GET", pricesPath) > asked; }));
    api.releaseHeld();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return isFormReady(); }));
    // The list replaces the placeholders in the screen already open; it is not loaded anew.
    EXPECT_TRUE(harness.find(QStringLiteral("subscriptionsList"))->isVisible());
    EXPECT_NE(harness.find(QStringLiteral("subscriptionCard_2")), nullptr);
}

TEST_F(ShopViewTest, AFailedPriceListShowsTheErrorOnTheProductListAndARetryBringsTheProducts)
{
    failPricesThenRetry(false);
}

TEST_F(ShopViewTest, ProductCardsShowTheirPricesForOneProxy)
{
    // The server prices one MTProxy at $ 3.49.
    open([](FakeWebApi &server) {
        // Answers the amounts request in place of the fake billing: 349 hundredths must show as "$
        // 3.49". MTProxy has no price bands, so this answer is its only source of a price.
        server.addFault(
            FakeFault::answer(FakeResponse::json(Json::array({{{"amount", 349}, {"initial_amount", 349}, {"id", 1}}})))
                .on(QStringLiteral("POST"), amountsPath));
    });
    loadProducts();
    const auto child = [this](const char *card, const char *name) {
        return harness.find(QString::fromLatin1(card))->findChild<QObject *>(QString::fromLatin1(name));
    };
    EXPECT_EQ(textOf(child("subscriptionCard_0", "subscriptionName")), QStringLiteral("IPv4 Shared"));
    EXPECT_EQ(textOf(child("subscriptionCard_0", "subscriptionPeriod")), QStringLiteral("21 days"));
    // The shortest period of the shared product is 21 days, at 1.50 for one proxy in the band from
    // 1 to 99.
    EXPECT_EQ(textOf(child("subscriptionCard_0", "subscriptionPrice")), QStringLiteral("$ 1.50"));
    // Its bands start at ten proxies.
    EXPECT_EQ(textOf(child("subscriptionCard_1", "subscriptionPrice")), QStringLiteral("$ 0.00"));
    EXPECT_EQ(textOf(child("subscriptionCard_2", "subscriptionPrice")), QStringLiteral("$ 3.49"));
    EXPECT_EQ(textOf(child("subscriptionCard_2", "subscriptionTitleText")), QStringLiteral("Telegram Proxy"));
    setLanguage("ru");
    harness.settle();
    // 21 takes the singular in Russian but the plural in English.
    EXPECT_EQ(textOf(child("subscriptionCard_0", "subscriptionPeriod")), QStringLiteral("21 день"));
    EXPECT_EQ(textOf(child("subscriptionCard_1", "subscriptionName")), QStringLiteral("IPv4 Индивидуальные"));
}

TEST_F(ShopViewTest, OnTheDesktopATapOnlyChoosesTheProduct)
{
    open();
    loadProducts();
    // Kept to show that the tap does not navigate: on the desktop it must change the choice alone,
    // with neither a new route nor an overlay.
    const QString before = location();
    const auto action = [this](const char *card) {
        return textOf(harness.find(QString::fromLatin1(card))->findChild<QObject *>(QStringLiteral("subscriptionActionText")));
    };
    // The action text tells the chosen card from the others, and it moves along with the choice
    // below.
    EXPECT_EQ(action("subscriptionCard_0"), QStringLiteral("Select parameters"));
    EXPECT_EQ(action("subscriptionCard_1"), QStringLiteral("Select"));
    // The cards that are not chosen are narrower.
    EXPECT_LT(harness.find(QStringLiteral("subscriptionCard_1"))->width(), harness.find(QStringLiteral("subscriptionCard_0"))->width());

    harness.click(harness.find(QStringLiteral("subscriptionCard_1")));
    harness.settle();
    EXPECT_EQ(shop()->indexSub(), 1);
    EXPECT_EQ(location(), before);
    EXPECT_EQ(navigation().overlays()->count(), 0);
    EXPECT_EQ(action("subscriptionCard_1"), QStringLiteral("Select parameters"));
    // The chosen card fills its row, whose width is that of its parent item.
    EXPECT_EQ(harness.find(QStringLiteral("subscriptionCard_1"))->width(), harness.find(QStringLiteral("subscriptionCard_1"))->parentItem()->width());
    // The chosen card still takes a tap, which resets an applied coupon.
    ASSERT_NO_FATAL_FAILURE(applyCoupon(QStringLiteral("SPRING")));
    // A tap on the product already chosen leaves the index at 1, so the dropped coupon is the
    // visible sign that it was handled.
    harness.click(harness.find(QStringLiteral("subscriptionCard_1")));
    EXPECT_EQ(shop()->indexSub(), 1);
    EXPECT_FALSE(shop()->isCouponApply());
}

TEST_F(ShopViewTest, OnPhonesATapOpensTheCheckoutAndTheBarShowsTheBalance)
{
    openOnPhone([](FakeWebApi &server) { server.state().area<FakeBillingArea>().balanceHundredths = 1250; });
    router()->go(QStringLiteral("/subsriptions"));
    // Starts from the third product, so that the tap on the first card is seen to change the
    // choice as well as the route.
    shop()->changeIndexSub(2);
    loadProducts();
    // 1250 hundredths in the balance's short form, without the trailing zero.
    EXPECT_EQ(textOf(harness.find(QStringLiteral("balanceText"))), QStringLiteral("$ 12.5"));
    harness.click(harness.find(QStringLiteral("subscriptionCard_0")));
    EXPECT_EQ(shop()->indexSub(), 0);
    EXPECT_EQ(location(), QStringLiteral("/create_order"));
    // Back to the list's route first, so the next change of location comes from the balance
    // button.
    router()->go(QStringLiteral("/subsriptions"));
    harness.click(harness.find(QStringLiteral("balanceButton")));
    EXPECT_EQ(location(), QStringLiteral("/balance"));
}

// --- Checkout ----------------------------------------------------------------------------------

TEST_F(ShopViewTest, AFailedPriceListShowsTheErrorInsteadOfTheCheckoutSpinnerAndARetryBringsTheForm)
{
    failPricesThenRetry(true);
}

// The list arrives from another load than the form's own (held here): the screen starts the form.
TEST_F(ShopViewTest, CheckoutWaitsForThePricesAndStartsTheForm)
{
    qsizetype asked = 0;
    ASSERT_NO_FATAL_FAILURE(openWithPricesHeld(asked));
    // The screen is loaded while there is no list yet, so it cannot start the form as it is
    // created and has to do so when the list appears.
    loadCheckout();
    EXPECT_TRUE(harness.find(QStringLiteral("createOrderLoading"))->isVisible());
    EXPECT_EQ(harness.find(QStringLiteral("orderMainButton")), nullptr);
    // Empty periods show that the form has not started; they are filled by the time the main
    // button exists.
    EXPECT_TRUE(shop()->periodsMap().isEmpty());

    ASSERT_TRUE(answered([&] { return requestsTo("GET", pricesPath) > asked; }));
    // A load through the service, beside the form's own. The fault held just one request, so this
    // one is answered and fills the list.
    shared::spawn(locator().get<app::SubscriptionsService>()->fetchSubscriptions());
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return shop()->hasCountController(); }));
    EXPECT_FALSE(shop()->periodsMap().isEmpty());
    EXPECT_TRUE(shop()->isLoadingSub()) << "the form's own load is still held";
    EXPECT_NE(harness.find(QStringLiteral("orderMainButton")), nullptr);
}

TEST_F(ShopViewTest, TheMainButtonChecksATypedCouponOrBuys)
{
    open();
    // Five shared proxies for 21 days cost 7.50, the whole balance. The purchase below thus also
    // proves that an equal balance is enough.
    shop()->selectQuantity(5);
    loadCheckout();
    auto *button = harness.find(QStringLiteral("orderMainButton"));
    EXPECT_EQ(textOf(button), QStringLiteral("Buy proxy"));
    EXPECT_EQ(button->property("type").toInt(), primaryButton);

    // Typing a coupon changes what the button does: until the coupon is checked, a press sends it
    // to the server and does not buy.
    shop()->setCouponControllerText(QStringLiteral("SPRING"));
    harness.settle();
    EXPECT_EQ(textOf(button), QStringLiteral("Apply coupon"));
    EXPECT_EQ(button->property("type").toInt(), greenButton);
    harness.click(button);
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return shop()->isCouponApply(); }));
    EXPECT_EQ(shop()->calcAmount().coupon.name, QStringLiteral("SPRING"));
    // The press that checked the coupon must not have ordered as well.
    EXPECT_TRUE(api.state().area<FakeBillingArea>().orders.isEmpty());

    // Without the coupon the total is the balance exactly, which buys.
    shop()->resetCoupon();
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(button), QStringLiteral("Купить прокси"));
    EXPECT_EQ(textOf(harness.find(QStringLiteral("totalAmount"))), QStringLiteral("$ 7.50"));
    harness.click(button);
    // The order is taken from the server's own record, which proves that it left the client and
    // not just that the button was pressed.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !api.state().area<FakeBillingArea>().orders.isEmpty(); }));
    ASSERT_EQ(api.state().area<FakeBillingArea>().orders.size(), 1);
    const std::string sent = api.state().area<FakeBillingArea>().orders[0].dump();
    // The JSON text is compact, so the field is searched for without a space after the colon.
    EXPECT_NE(sent.find("\"quantity\":5"), std::string::npos) << sent;

    // A quantity no price band holds cannot be ordered.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !shop()->isLoadingBuyProxy(); }));
    // The input path keeps a zero as typed and does not raise it to the minimum, which is what
    // leaves the form with a quantity that has no price.
    shop()->updateQuantityFromInput(QStringLiteral("0"), shop()->quantityMaximum());
    harness.settle();
    EXPECT_EQ(button->property("type").toInt(), disabledButton);
    EXPECT_TRUE(button->property("isDisabled").toBool());
}

// Someone without a mouse buys: Tab reaches every control of the checkout in reading order, each
// showing its focus; Space and Enter work the chips and steppers; the typed coupon is applied
// with Enter on the main button.
TEST_F(ShopViewTest, TheCheckoutIsWalkedAndSentWithTheKeyboardAlone)
{
    open();
    // At 5, away from both limits, the minus and the plus button are both enabled and take part in
    // the walk.
    shop()->selectQuantity(5);
    loadCheckout();

    const QList<QQuickItem *> walk = harness.tabWalk();
    const QStringList names = tervane::testing::stopNames(walk);
    // The whole list is compared, so a control added to the checkout has to be put here at its
    // place in the reading order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("countryRow"), QStringLiteral("periodChip_21"),
                                  QStringLiteral("periodChip_30"), QStringLiteral("quantityMinus"),
                                  QStringLiteral("quantityField"), QStringLiteral("quantityPlus"),
                                  QStringLiteral("quantityChip_50"), QStringLiteral("quantityChip_100"),
                                  QStringLiteral("quantityChip_250"), QStringLiteral("quantityChip_500"),
                                  QStringLiteral("quantityChip_1000"), QStringLiteral("quantityChip_2000"),
                                  QStringLiteral("couponField"), QStringLiteral("orderMainButton")}))
        << names.join(u' ').toStdString();
    EXPECT_TRUE(tervane::testing::inReadingOrder(walk)) << names.join(u' ').toStdString();
    // Shift+Tab walks the same stops backwards.
    QList<QQuickItem *> back = harness.tabWalk(false);
    // Turned round so that both walks can be compared from their start. The backward walk may hold
    // fewer stops, so it is measured against as many of the forward one.
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(tervane::testing::stopNames(back), tervane::testing::stopNames(walk).mid(0, back.size()));

    // Presses Tab until the named control has the focus. The walk has 14 stops, so 40 presses go
    // round more than twice, and a control that cannot be reached ends in the assertion instead of
    // an endless loop.
    const auto tabTo = [&](const QString &name) {
        for (int i = 0; i < 40; ++i) {
            harness.keyClick(Qt::Key_Tab);
            if (tervane::testing::stopName(harness.window().activeFocusItem()) == name)
                break;
        }
        QQuickItem *focused = harness.window().activeFocusItem();
        ASSERT_EQ(tervane::testing::stopName(focused), name);
        // Reaching a control is not enough: someone without a mouse must also see where the focus
        // is.
        EXPECT_TRUE(tervane::testing::showsFocus(focused)) << name.toStdString();
    };
    // Begins at 5. Plus gives 6 and the chip 100, and the log must hold just these two: tabbing
    // through the quantity field on the way may not change the quantity.
    QuantityLog quantities(shop());
    tabTo(QStringLiteral("periodChip_30"));
    harness.keyClick(Qt::Key_Space);
    EXPECT_EQ(shop()->currentPeriod(), 30);
    tabTo(QStringLiteral("quantityPlus"));
    // Key_Return is the main key and Key_Enter the one on the number pad; the plus button and the
    // chip try one each.
    harness.keyClick(Qt::Key_Return);
    tabTo(QStringLiteral("quantityChip_100"));
    harness.keyClick(Qt::Key_Enter);
    tabTo(QStringLiteral("couponField"));
    harness.typeText(QStringLiteral("SPRING"));
    tabTo(QStringLiteral("orderMainButton"));
    // The typed coupon has already turned the button, so Return on it checks the coupon and does
    // not buy.
    EXPECT_EQ(textOf(harness.find(QStringLiteral("orderMainButton"))), QStringLiteral("Apply coupon"));
    EXPECT_EQ(shop()->couponControllerText(), QStringLiteral("SPRING"));
    harness.keyClick(Qt::Key_Return);
    EXPECT_EQ(quantities.values, (QList<int>{6, 100}));
    EXPECT_EQ(shop()->currentPeriod(), 30);
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return shop()->isCouponApply(); }));
    EXPECT_EQ(shop()->calcAmount().coupon.name, QStringLiteral("SPRING"));
}

TEST_F(ShopViewTest, ABalanceOneCentShortOffersATopUpInsteadOfBuying)
{
    // One cent below the 7.50 that five shared proxies cost.
    open([](FakeWebApi &server) { server.state().area<FakeBillingArea>().balanceHundredths = 749; });
    shop()->selectQuantity(5);
    loadCheckout("/create_order");
    harness.click(harness.find(QStringLiteral("orderMainButton")));
    // The balance is asked for afresh before the checkout decides.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !shop()->isLoadingBuyProxy(); }));
    EXPECT_TRUE(api.state().area<FakeBillingArea>().orders.isEmpty());
    // Counted as requests too: an order the server had refused would leave its list empty as well.
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/order")), 0);
    ASSERT_EQ(navigation().overlays()->count(), 1);

    // No overlay layer runs in this test, so the dialog asked for is built by hand.
    QObject *shown = openRequestedDialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(textOf(shown->findChild<QObject *>(QStringLiteral("insufficientBalanceMessage"))),
              QStringLiteral("Insufficient balance"));
    // Cancelling takes the dialog off the overlay stack, but the object stays alive, as the
    // fixture owns it. That is why `topUp` can still be called on it below.
    QMetaObject::invokeMethod(shown, "cancel");
    EXPECT_EQ(navigation().overlays()->count(), 0);
    // A block has to be selected beforehand, or its clearing by the top-up would prove nothing.
    ASSERT_TRUE(settings()->selectedPersonalBlock().has_value());
    QMetaObject::invokeMethod(shown, "topUp");
    EXPECT_FALSE(settings()->selectedPersonalBlock().has_value());
    // On the desktop the top-up opens from the operations page.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return location() == QStringLiteral("/operations/payment"); }));
}

// A balance that failed to load is no zero balance: "Buy" asks for it first (busy meanwhile), then
// buys on the answer; while it cannot be had it says so, and never offers "insufficient".
TEST_F(ShopViewTest, BuyAsksForAnUnknownBalanceFirstAndNeverCallsItInsufficient)
{
    // Not through `open`, which waits until the balance equals the one served and would not get
    // past a balance that fails to load.
    ASSERT_NO_FATAL_FAILURE(openShells([](FakeWebApi &server) {
        shopData(server);
        server.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/user")));
    }));
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Both states are needed: the balance is known to have failed, and the form is ready to be
    // used.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return balance()->isBalanceLoadFailed() && isFormReady(); }));
    // Every snack bar shown or waiting, in turn.
    const auto snackBarTexts = [&] {
        QStringList texts;
        while (navigation().snackBars()->visible()) {
            texts << navigation().snackBars()->text();
            navigation().snackBars()->hideCurrent();
        }
        return texts;
    };
    // The failed balance may already have raised messages; they are thrown away, so those read
    // later come from the press on "Buy".
    snackBarTexts();
    shop()->selectQuantity(5);
    loadCheckout("/create_order");

    harness.click(harness.find(QStringLiteral("orderMainButton")));
    // The server still answers 503, so the balance asked for by this press fails again and the
    // purchase ends there.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !shop()->isLoadingBuyProxy(); }));
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/order")), 0);
    EXPECT_EQ(navigation().overlays()->count(), 0) << "no \"insufficient\" on an unknown balance";
    const QStringList shownTexts = snackBarTexts();
    EXPECT_TRUE(shownTexts.contains(QStringLiteral("Could not load the balance. Please try again")))
        << shownTexts.join(u'|').toStdString();

    api.clearFaults();
    // This time the balance will come, but it is held so that the state in between can be checked.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/user")).count(1));
    const qsizetype asked = requestsTo("GET", QStringLiteral("/user"));
    harness.click(harness.find(QStringLiteral("orderMainButton")));
    // Waits for the server to hold the request. From then on, nothing the client does next can
    // come from an answer.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return api.heldCount() == 1; }));
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/user")), asked + 1) << "the balance is asked before deciding";
    EXPECT_TRUE(shop()->isLoadingBuyProxy()) << "Buy is busy while the balance is asked";
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/order")), 0);
    api.releaseHeld();
    // The released balance of 7.50 covers five proxies at 1.50, so the same press goes on to order
    // without another click.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return requestsTo("POST", QStringLiteral("/order")) == 1; }));
    EXPECT_EQ(navigation().overlays()->count(), 0);
}

TEST_F(ShopViewTest, MtProxyPricingKeepsTheButtonBusy)
{
    // The MTProxy price the form asks for as it starts is held.
    open(
        [](FakeWebApi &server) { server.addFault(FakeFault::held().on(QStringLiteral("POST"), amountsPath).count(1)); },
        false);
    // `open` is told not to wait for the form, since its readiness includes the very amount held
    // here. This waits for the part that does arrive.
    ASSERT_NO_FATAL_FAILURE(
        waitUntil([&] { return shop()->hasCountController() && shop()->isLoadingMtProxyAmount(); }));
    shop()->changeIndexSub(2);
    ASSERT_TRUE(shop()->isLoadingMtProxyAmount());
    // No amount is known for MTProxy yet, so the total reads "$ 0.00"; the busy and disabled
    // button keeps that figure from being ordered.
    ASSERT_FALSE(shop()->hasSelectedAmount());
    loadCheckout();
    auto *button = harness.find(QStringLiteral("orderMainButton"));
    EXPECT_TRUE(button->property("isLoading").toBool());
    EXPECT_TRUE(button->property("isDisabled").toBool());
    EXPECT_EQ(textOf(harness.find(QStringLiteral("totalAmount"))), QStringLiteral("$ 0.00"));
    EXPECT_EQ(textOf(harness.find(QStringLiteral("typeRow"))->findChild<QObject *>(QStringLiteral("blockCellValue"))),
              QStringLiteral("MTProto"));
}

TEST_F(ShopViewTest, QuantityStepperAndChipsGoThroughTheStore)
{
    open();
    // The smallest quantity of the shared product, which is why minus starts out disabled.
    ASSERT_EQ(shop()->currentQuantity(), 1);
    loadCheckout();
    QuantityLog quantities(shop());
    auto *minus = harness.find(QStringLiteral("quantityMinus"));
    auto *plus = harness.find(QStringLiteral("quantityPlus"));
    EXPECT_FALSE(minus->property("isEnabled").toBool());
    // A click on the disabled button must reach no one: the log stays empty.
    harness.click(minus);
    EXPECT_TRUE(quantities.values.isEmpty());
    harness.click(plus);
    EXPECT_EQ(quantities.values, QList<int>{2});

    // The dedicated product starts at ten proxies: a typed quantity below that, and plus gives ten.
    shop()->changeIndexSub(1);
    harness.settle();
    auto *field = harness.find(QStringLiteral("quantityField"));
    harness.click(field);
    // Selects what is in the field, so the typed digit replaces it instead of being appended.
    harness.keyClick(Qt::Key_A, Qt::ControlModifier);
    harness.typeText(QStringLiteral("7"));
    // Typing may pass through quantities below the minimum, or "12" could not be typed where ten
    // is the least. The field does not correct it on each key.
    ASSERT_EQ(shop()->currentQuantity(), 7);
    harness.click(plus);
    // From 7, plus goes to the first quantity that can be bought and not to 8.
    EXPECT_EQ(shop()->currentQuantity(), 10);

    harness.click(harness.find(QStringLiteral("quantityChip_2000")));
    EXPECT_EQ(shop()->currentQuantity(), 2000);
    harness.settle();
    // 2000 is the top of the last band, so there is nothing to step up to.
    EXPECT_FALSE(plus->property("isEnabled").toBool());
    harness.click(harness.find(QStringLiteral("quantityChip_250")));
    EXPECT_EQ(shop()->currentQuantity(), 250);
    harness.click(harness.find(QStringLiteral("periodChip_30")));
    EXPECT_EQ(shop()->currentPeriod(), 30);

    // What is not a digit never reaches the store; the submitted quantity is raised to the minimum.
    quantities.values.clear();
    harness.click(field);
    harness.keyClick(Qt::Key_A, Qt::ControlModifier);
    harness.typeText(QStringLiteral("1x2"));
    // The "1" gives 1, the "x" is dropped without a change, and the "2" makes 12.
    EXPECT_EQ(quantities.values, (QList<int>{1, 12}));
    EXPECT_EQ(shop()->currentCountText(), QStringLiteral("12"));
    harness.keyClick(Qt::Key_A, Qt::ControlModifier);
    harness.typeText(QStringLiteral("3"));
    // Return submits the field, and only then is the 3 raised to 10, in the store and in the
    // field's text alike.
    harness.keyClick(Qt::Key_Return);
    EXPECT_EQ(shop()->currentQuantity(), 10);
    EXPECT_EQ(shop()->currentCountText(), QStringLiteral("10"));
}

TEST_F(ShopViewTest, AnAppliedCouponShowsTheDiscountAndTheOldAmountStruckThrough)
{
    open();
    shop()->selectQuantity(5);
    // Applied before the screen is loaded, so the checkout has to show a coupon it did not see
    // being typed.
    ASSERT_NO_FATAL_FAILURE(applyCoupon(QStringLiteral("SPRING")));
    loadCheckout();
    // Ten percent of 7.50 is 0.75, which leaves the 6.75 below, with the old 7.50 beside it.
    EXPECT_EQ(textOf(harness.find(QStringLiteral("couponDiscount"))), QStringLiteral("Discount 10%"));
    // The field is removed and not just hidden while a coupon is applied, and it comes back with
    // the reset.
    EXPECT_EQ(harness.find(QStringLiteral("couponField")), nullptr);
    EXPECT_EQ(textOf(harness.find(QStringLiteral("amountBeforeCoupon"))), QStringLiteral("$ 7.50"));
    // The visibility is read from the parent, the element that holds the old amount together with
    // its strike-through.
    EXPECT_TRUE(harness.find(QStringLiteral("amountBeforeCoupon"))->parentItem()->isVisible());
    EXPECT_EQ(textOf(harness.find(QStringLiteral("totalAmount"))), QStringLiteral("$ 6.75"));

    shop()->resetCoupon();
    harness.settle();
    EXPECT_FALSE(harness.find(QStringLiteral("amountBeforeCoupon"))->parentItem()->isVisible());
    EXPECT_NE(harness.find(QStringLiteral("couponField")), nullptr);
}

TEST_F(ShopViewTest, TheCountryRowShowsTheChoiceAndOpensThePicker)
{
    open();
    router()->go(QStringLiteral("/create_order"));
    // The choice is made before the screen exists, so the row must take it from the store.
    shop()->changeCountry(QStringLiteral("nl"));
    loadCheckout("/create_order");
    EXPECT_EQ(textOf(harness.find(QStringLiteral("countryRow"))->findChild<QObject *>(QStringLiteral("shopCountryNameText"))),
              QStringLiteral("Netherlands"));
    harness.click(harness.find(QStringLiteral("countryRow")));
    // The picker is nested under the route the checkout stands on, so going back leads there
    // again.
    EXPECT_EQ(location(), QStringLiteral("/create_order/countries"));
}

TEST_F(ShopViewTest, OnPhonesBackClearsTheOrderAndTheCarouselFollowsTheChoice)
{
    openOnPhone();
    router()->go(QStringLiteral("/subsriptions"));
    // Reached by a nested push and not by `go`, so that the back button has the product list to
    // return to.
    navigation().pushNested(QStringLiteral("/subsriptions"), QStringLiteral("/create_order"),
                          QStringLiteral("/subsriptions"));
    ASSERT_EQ(location(), QStringLiteral("/create_order"));
    // The form starts with a country. Unless one is set here, its clearing by the back button
    // below would show nothing.
    ASSERT_FALSE(shop()->currentCountry().isEmpty());
    loadCheckout("/create_order");
    // `appBarTitle` carries no text itself; the element that does is in its `item` property.
    EXPECT_EQ(textOf(harness.find(QStringLiteral("createOrderAppBar"))->findChild<QObject *>(QStringLiteral("appBarTitle"))
                         ->property("item").value<QObject *>()),
              QStringLiteral("Order checkout"));
    auto *carousel = harness.find(QStringLiteral("proxyCarousel"));
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 0);
    // First direction: a choice made in the store moves the carousel.
    shop()->changeIndexSub(2);
    harness.settle();
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 2);
    // A swipe that settles on the second page chooses its product.
    carousel->setProperty("contentX", carousel->width() * 0.9);
    // Second direction: setting the position is no gesture, so the end of the movement is
    // signalled by hand. At 0.9 of a page width the nearest page is index 1, and the choice goes
    // from 2 to 1.
    QMetaObject::invokeMethod(carousel, "movementEnded");
    EXPECT_EQ(shop()->indexSub(), 1);

    harness.click(harness.find(QStringLiteral("appBarLeading")));
    // Leaving the checkout also empties the order, so the next one does not begin with the old
    // country.
    EXPECT_TRUE(shop()->currentCountry().isEmpty());
    EXPECT_EQ(location(), QStringLiteral("/subsriptions"));
}

// --- Country picker ----------------------------------------------------------------------------

TEST_F(ShopViewTest, ThePickerMarksTheChosenCountryAndGroupsInitials)
{
    open();
    shop()->changeCountry(QStringLiteral("de"));
    router()->go(QStringLiteral("/create_order"));
    // Pushed on top of the checkout, so that confirming has a route to go back to.
    navigation().pushNested(QStringLiteral("/create_order"), QStringLiteral("/countries"),
                          QStringLiteral("/subsriptions"));
    loadCountries();
    QStringList letters;
    QStringList marked;
    for (int i = 0; i < 4; ++i) {
        auto *row = harness.find(QStringLiteral("countryRow_%1").arg(i));
        ASSERT_NE(row, nullptr);
        // The numbered outer item holds the line above the row and, under the plain name
        // `countryRow`, the row with the letter, the mark and the title.
        auto *country = row->findChild<QObject *>(QStringLiteral("countryRow"));
        letters << country->property("indexLetter").toString();
        if (country->property("isSelected").toBool())
            marked << country->property("title").toString();
        // A new initial starts with a thick line; the first row has none.
        EXPECT_EQ(row->findChild<QQuickItem *>(QStringLiteral("countryTopLine"))->height(), i == 0 ? 0 : (i == 1 ? 1 : 2)) << i;
    }
    EXPECT_EQ(letters, (QStringList{QStringLiteral("A"), QString(), QStringLiteral("G"), QStringLiteral("N")}));
    EXPECT_EQ(marked, QStringList{QStringLiteral("Germany")});

    // A tap marks the row within the picker alone. The store keeps "de" and the route stays until
    // the choice is confirmed.
    harness.click(harness.find(QStringLiteral("countryRow_3"))->findChild<QQuickItem *>(QStringLiteral("countryRow")));
    EXPECT_EQ(shop()->currentCountry(), QStringLiteral("de"));
    EXPECT_EQ(location(), QStringLiteral("/create_order/countries"));
    harness.click(harness.find(QStringLiteral("confirmCountryButton")));
    EXPECT_EQ(shop()->currentCountry(), QStringLiteral("nl"));
    EXPECT_EQ(location(), QStringLiteral("/create_order"));
}

// Countries that failed to load are no empty picker: the error and its retry show, the picker
// opened again asks for them once more, and the retry brings the rows.
TEST_F(ShopViewTest, FailedCountriesShowAnErrorWithARetry)
{
    const QString countriesPath = QStringLiteral("/landing/countries");
    // The fault stays in place after `open`, so the request the picker makes on opening fails too.
    open([&](FakeWebApi &server) { server.addFault(FakeFault::status(503).on(QStringLiteral("GET"), countriesPath)); });
    auto *directory = stores().directoryStore();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return directory->isCountriesLoadFailed(); }));
    // Counted after the first failure and before the picker is loaded, so that exactly one more
    // request can be put down to opening it.
    const qsizetype asked = requestsTo("GET", countriesPath);
    loadCountries();
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return requestsTo("GET", countriesPath) == asked + 1; }))
        << "the picker opened after the failure asks again";
    // The error is looked at only when that second request has failed as well, not while it is
    // under way.
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !directory->isLoadingCountries(); }));
    QPointer<QQuickItem> error = harness.find(QStringLiteral("countriesLoadError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(harness.find(QStringLiteral("countriesList"))->isVisible());
    EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationTitle"))),
              QStringLiteral("Could not load the countries"));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationTitle"))),
              QStringLiteral("Не удалось загрузить список стран"));

    api.clearFaults();
    harness.click(error->findChild<QQuickItem *>(QStringLiteral("informationAction")));
    // Ends only when the load is over and has not failed, so the rows are there for the check
    // below.
    ASSERT_NO_FATAL_FAILURE(
        waitUntil([&] { return !directory->isCountriesLoadFailed() && !directory->isLoadingCountries(); }));
    EXPECT_FALSE(error->isVisible());
    EXPECT_NE(harness.find(QStringLiteral("countryRow_0")), nullptr);
}

// The glass under the desktop list is filled once everywhere: the rounded end of its last row
// shows no brighter band where its square corners meet the rounded ones.
TEST_F(ShopViewTest, TheDesktopCountryListIsOneEvenGlass)
{
    open();
    loadCountries();
    QQuickItem *last = nullptr;
    // Counts up until a number has no row, so the last row is found however many countries the
    // shop data holds.
    for (int i = 0; harness.find(QStringLiteral("countryRow_%1").arg(i)) != nullptr; ++i)
        last = harness.find(QStringLiteral("countryRow_%1").arg(i));
    ASSERT_NE(last, nullptr);
    const QImage picture = harness.grab();
    // With this environment variable set to a folder, the picture is also saved there to look at;
    // without it nothing is written.
    if (const QString folder = qEnvironmentVariable("TERVANE_SHOP_SHOTS"); !folder.isEmpty())
        picture.save(folder + QStringLiteral("/desktop-country-list.png"));
    // The picture is in device pixels while items are placed in logical ones: at a ratio of 2, the
    // logical position 100 is pixel 200.
    const qreal ratio = picture.devicePixelRatio();
    // Eight pixels in from the right edge, at the row's top, near the end where the corners are
    // rounded.
    const QPointF corner = last->mapToScene({last->width() - 8, 0});
    // The colour `y` logical pixels below the row's top, as one number, so that the comparison is
    // exact and includes the opacity.
    const auto pixel = [&](qreal y) {
        return picture.pixelColor(QPoint(qRound(corner.x() * ratio), qRound((corner.y() + y) * ratio))).rgba();
    };
    // With more than 40 pixels of height the middle lies over 20 pixels down, well apart from the
    // first sample at 6.
    ASSERT_GT(last->height(), 40);
    // 6 pixels down lies in the top band of the last row (its square top corners over a panel
    // rounded at the bottom); the middle of the row lies below it.
    EXPECT_EQ(pixel(6), pixel(last->height() / 2));
}

TEST_F(ShopViewTest, WithoutAMarkedCountryConfirmDoesNothingAndBackChangesNothing)
{
    open();
    // Leaving a checkout forgets its countries.
    shop()->clearDataOrder();
    ASSERT_TRUE(shop()->currentCountry().isEmpty());
    router()->go(QStringLiteral("/create_order"));
    navigation().pushNested(QStringLiteral("/create_order"), QStringLiteral("/countries"),
                          QStringLiteral("/subsriptions"));
    loadCountries();
    // With nothing marked, confirming must neither write an empty country nor leave the picker.
    harness.click(harness.find(QStringLiteral("confirmCountryButton")));
    EXPECT_TRUE(shop()->currentCountry().isEmpty());
    EXPECT_EQ(location(), QStringLiteral("/create_order/countries"));
    // A row is marked, but leaving by the back button drops the mark, because only confirming
    // writes it to the store.
    harness.click(harness.find(QStringLiteral("countryRow_0"))->findChild<QQuickItem *>(QStringLiteral("countryRow")));
    harness.click(harness.find(QStringLiteral("appBarLeading")));
    EXPECT_TRUE(shop()->currentCountry().isEmpty());
    EXPECT_EQ(location(), QStringLiteral("/create_order"));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(harness.find(QStringLiteral("confirmCountryButton"))), QStringLiteral("Подтвердить"));
}

// --- Route pages -------------------------------------------------------------------------------

// Each route page finds its stores in the shell's scope and shows its screen; without them it
// shows nothing and says nothing.
TEST_F(ShopViewTest, RoutePagesShowTheirScreensFromTheShellScope)
{
    open();
    // A scope built like the main shell's but with no providers, so a page finds none of its
    // stores in it.
    app::ShellScope emptyScope(QStringLiteral("main"), std::make_shared<app::ShellProviderRegistry>());

    struct Case {
        const char *page;
        const char *path;
        bool isDesktop;
        const char *screen;
    };
    // One page can show two screens: the tab page gives the checkout on the desktop and the
    // product list on phones. The form factor is therefore part of each case.
    const Case cases[] = {
        {"OrdersRoutePage", "/orders_desktop", true, "ordersScreen"},
        {"SubscriptionsTabPage", "/subsriptions", true, "createOrderScreen"},
        {"SubscriptionsTabPage", "/subsriptions", false, "subscriptionsScreen"},
        {"SubscriptionsRoutePage", "/subsriptions", true, "subscriptionsScreen"},
        {"CreateOrderRoutePage", "/create_order", false, "createOrderScreen"},
        {"CountriesRoutePage", "/create_order/countries", false, "countriesScreen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // Set before the page is created, so the page picks its screen for the right layout from
        // the start.
        app::setDesignSystemFormFactor(harness.engine(), c.isDesktop);
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Shop\n") + c.page + " {}\n";
        const QVariant entry = QVariant::fromValue(
            app::RouteEntry{.path = QString::fromLatin1(c.path), .name = QString::fromLatin1(c.path)});
        // First with the real scope, where the screen must appear. The load with the empty scope
        // then replaces this view, so the screen not being found also shows that nothing of the
        // first one is left.
        ASSERT_NE(harness.loadInline(
                      qml, {{QStringLiteral("routeEntry"), entry}, {QStringLiteral("scope"), object(mainShell.get())}}),
                  nullptr);
        harness.settle();
        EXPECT_NE(harness.find(QString::fromLatin1(c.screen)), nullptr);
        ASSERT_NE(harness.loadInline(
                      qml, {{QStringLiteral("routeEntry"), entry}, {QStringLiteral("scope"), object(&emptyScope)}}),
                  nullptr);
        harness.settle();
        EXPECT_EQ(harness.find(QString::fromLatin1(c.screen)), nullptr);
    }
}

} // namespace
