// The orders, product list, checkout and country picker screens over fake stores: their loading,
// empty and filled states, the calls their taps make, both layouts where they differ and both
// languages for a few texts. Any QML warning fails the test.
#include "app/design/design_system.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/shell_scope.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/orders/orders_store.h"
#include "qml/shop/shop_format.h"
#include "testing/fake_stores/fake_shop_stores.h"
#include "testing/qml_harness/keyboard_walk.h"
#include "testing/qml_harness/paged_list_place.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ShopPlugin)

using namespace tervane;
using billing::GroupeInfoSubModel;
using billing::Money;
using billing::PricesModel;
using shared::SubscriptionType;
using tervane::testing::FakeBalanceStore;
using tervane::testing::FakeMainStore;
using tervane::testing::FakeNavigation;
using tervane::testing::FakeOrdersStore;
using tervane::testing::FakeSettingsScreenStore;
using tervane::testing::FakeSubscriptionsStore;

namespace {

const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

// The values of ButtonType.
constexpr int primaryButton = 0;
constexpr int disabledButton = 5;
constexpr int greenButton = 7;

const QByteArray countriesModel = R"(
    ListModel {
        ListElement { code: "at"; nameEn: "Austria"; flagUrl: "" }
        ListElement { code: "au"; nameEn: "Australia"; flagUrl: "" }
        ListElement { code: "de"; nameEn: "Germany"; flagUrl: "" }
        ListElement { code: "nl"; nameEn: "Netherlands"; flagUrl: "" }
    }
)";

domain::OrderModel order(qint64 id, qint64 ipType, qint64 ipVersion, QString dateEnd)
{
    domain::OrderModel result;
    result.id = id;
    result.createDate = QStringLiteral("2025-12-01T10:30:00");
    result.ipType = ipType;
    result.ipVersion = ipVersion;
    result.countryId = QStringLiteral("de");
    result.proxyCount = 25;
    result.earliestDateEnd = std::move(dateEnd);
    return result;
}

PricesModel band(QList<qint64> quantity, qint64 period, qint64 hundredths)
{
    PricesModel price;
    price.quantity = std::move(quantity);
    price.period = period;
    price.periodPrice = billing::UnitPrice::fromMillionths(hundredths * 10'000);
    return price;
}

GroupeInfoSubModel group(SubscriptionType type, QList<qint64> periods, QList<PricesModel> prices)
{
    GroupeInfoSubModel result;
    result.maxQuantity = 2000;
    result.type = type;
    result.periods = std::move(periods);
    result.prices = std::move(prices);
    return result;
}

QString textOf(QObject *object)
{
    return object ? object->property("text").toString() : QStringLiteral("<missing>");
}

class ShopViewTest : public ::testing::Test {
protected:
    // Outlive the harness: the views never see them go.
    FakeOrdersStore orders;
    FakeMainStore mainStore;
    FakeNavigation navigation;
    FakeSubscriptionsStore store;
    FakeBalanceStore balance;
    FakeSettingsScreenStore settings;
    std::shared_ptr<tervane::testing::FakeClock> clock = std::make_shared<tervane::testing::FakeClock>(now);
    tervane::testing::QmlHarness harness{QSize(440, 1000)};

    void SetUp() override
    {
        // The formatter singleton of this engine tells the time by the test's clock.
        QQmlComponent probe(&harness.engine());
        probe.setData("import QtQml\nimport Tervane.Shop\nQtObject { readonly property QtObject target: ShopFormat }",
                      QUrl(QStringLiteral("qrc:/tests/shop_format_probe.qml")));
        std::unique_ptr<QObject> probed(probe.create());
        ASSERT_NE(probed, nullptr) << probe.errorString().toStdString();
        auto *format = qobject_cast<app::ShopFormat *>(probed->property("target").value<QObject *>());
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
    }

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    QQuickItem *load(const QByteArray &screen, const QByteArray &properties, bool withCountries = true)
    {
        const QByteArray qml = "import QtQuick\nimport Tervane.Shop\nItem {\n    id: frame\n"
                               "    required property QtObject store\n    required property QtObject other\n"
                               "    required property QtObject navigation\n    required property QtObject settings\n"
                               "    " + screen + " {\n        anchors.fill: parent\n        " + properties
                               + (withCountries ? "\n        countries: " + countriesModel : QByteArray()) + "\n    }\n}\n";
        QQuickItem *root = harness.loadInline(qml, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(storeFor(screen))},
                                                    {QStringLiteral("other"), QVariant::fromValue<QObject *>(otherFor(screen))},
                                                    {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)},
                                                    {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&settings)}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    QObject *storeFor(const QByteArray &screen)
    {
        return screen == "OrdersScreen" ? static_cast<QObject *>(&orders) : static_cast<QObject *>(&store);
    }
    QObject *otherFor(const QByteArray &screen)
    {
        return screen == "OrdersScreen" ? static_cast<QObject *>(&mainStore) : static_cast<QObject *>(&balance);
    }

    QQuickItem *loadOrders() { return load("OrdersScreen", "store: frame.store; mainStore: frame.other; navigation: frame.navigation"); }
    QQuickItem *loadProducts()
    {
        return load("SubscriptionsScreen", "store: frame.store; balanceStore: frame.other; navigation: frame.navigation", false);
    }
    QQuickItem *loadCheckout(const char *location = "/subsriptions")
    {
        return load("CreateOrderScreen", QByteArray("store: frame.store; balanceStore: frame.other; navigation: frame.navigation; "
                                                    "settingsStore: frame.settings; location: \"")
                                             + location + "\"");
    }
    QQuickItem *loadCountries() { return load("CountriesScreen", "store: frame.store; navigation: frame.navigation"); }

    // Three products: shared IPv4 (the chosen one), dedicated IPv4 and MTProxy.
    void fillProducts()
    {
        store.subscriptionsList = {group(SubscriptionType::ipv4, {21, 30}, {band({1, 99}, 21, 150), band({100, 2000}, 21, 120)}),
                                   group(SubscriptionType::ipv4vip, {5, 30}, {band({10, 99}, 5, 300)}),
                                   group(SubscriptionType::mtproxy, {5, 30, 90, 360}, {})};
        store.periodsMap = {{QStringLiteral("ipv4"), 21}};
        store.currentPeriod = 21;
        store.currentQuantity = 5;
        store.currentCountText = QStringLiteral("5");
        store.quantityMinimum = 1;
        store.quantityMaximum = 2000;
        store.quantityOptions = {50, 100, 250, 500, 1000, 2000};
        store.unitPrice = billing::UnitPrice::fromMillionths(1'500'000);
        store.totalAmount = Money::fromHundredths(750);
        store.amountBeforeCoupon = Money::fromHundredths(750);
        store.publishList();
        store.publish();
    }

    // The price list failed: the screen shows the error with its retry; a retry that fails again
    // keeps it, one that succeeds shows the products.
    void failPricesThenRetry(bool checkout)
    {
        store.isSubscriptionsError = true;
        if (checkout)
            loadCheckout();
        else
            loadProducts();
        auto *error = harness.find(QStringLiteral("priceListError"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationTitle"))),
                  QStringLiteral("Could not load the prices"));
        if (checkout)
            EXPECT_FALSE(harness.find(QStringLiteral("createOrderLoading"))->isVisible());
        else
            EXPECT_FALSE(harness.find(QStringLiteral("subscriptionsList"))->isVisible());

        auto *retry = error->findChild<QQuickItem *>(QStringLiteral("informationAction"));
        ASSERT_NE(retry, nullptr);
        harness.click(retry);
        EXPECT_EQ(store.calls, QStringList{QStringLiteral("fetchSubscriptions")});
        EXPECT_TRUE(error->isVisible());

        fillProducts();
        const QList<GroupeInfoSubModel> products = store.subscriptionsList;
        store.subscriptionsList.clear();
        store.publishList();
        store.retryAnswer = products;
        harness.click(retry);
        harness.settle();
        EXPECT_FALSE(error->isVisible());
        if (checkout) {
            EXPECT_FALSE(harness.find(QStringLiteral("createOrderLoading"))->isVisible());
            EXPECT_NE(harness.find(QStringLiteral("orderMainButton")), nullptr);
        } else {
            EXPECT_TRUE(harness.find(QStringLiteral("subscriptionsList"))->isVisible());
            EXPECT_NE(harness.find(QStringLiteral("subscriptionCard_2")), nullptr);
        }
    }
};

// --- Orders ------------------------------------------------------------------------------------

TEST_F(ShopViewTest, OrdersShowFivePlaceholdersUntilTheFirstPageArrives)
{
    orders.isInitOrder = true;
    loadOrders();
    EXPECT_TRUE(harness.find(QStringLiteral("ordersPlaceholders"))->isVisible());
    EXPECT_EQ(harness.findAll(QStringLiteral("shimmer")).size(), 5);
    EXPECT_FALSE(harness.find(QStringLiteral("ordersEmptyArea"))->isVisible());

    orders.isInitOrder = false;
    orders.ordersList = {order(1, 1, 4, QString())};
    orders.publish();
    harness.settle();
    EXPECT_FALSE(harness.find(QStringLiteral("ordersPlaceholders"))->isVisible());
    EXPECT_EQ(harness.findAll(QStringLiteral("orderWidget")).size(), 1);
}

TEST_F(ShopViewTest, NoOrdersInviteToTheBuyTabInBothLanguages)
{
    loadOrders();
    EXPECT_TRUE(harness.find(QStringLiteral("ordersEmptyArea"))->isVisible());
    EXPECT_EQ(textOf(harness.find(QStringLiteral("informationTitle"))), QStringLiteral("No orders"));
    EXPECT_EQ(textOf(harness.find(QStringLiteral("informationText"))), QStringLiteral("You have not placed\nany orders yet."));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(harness.find(QStringLiteral("informationTitle"))), QStringLiteral("Нет ни одного заказа"));

    harness.click(harness.find(QStringLiteral("informationAction")));
    EXPECT_EQ(mainStore.calls, QStringList{QStringLiteral("switchTab:1:/subsriptions")});
}

// A failed first page is no empty history: the error and its retry show instead of the invitation;
// the strip is busy while the retry runs, and the orders show once it brings them.
TEST_F(ShopViewTest, AFailedFirstPageOfOrdersShowsAnErrorWithARetry)
{
    orders.isOrdersLoadFailed = true;
    loadOrders();
    QPointer<QQuickItem> error = harness.find(QStringLiteral("ordersLoadError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(harness.find(QStringLiteral("ordersEmptyArea"))->isVisible());
    EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationTitle"))),
              QStringLiteral("Could not load the orders"));

    auto *retry = error->findChild<QQuickItem *>(QStringLiteral("informationAction"));
    harness.click(retry);
    EXPECT_EQ(orders.retries, 1);
    orders.isLoadingPaginationOrder = true;
    orders.publish();
    harness.settle();
    EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationActionText"))), QStringLiteral("Loading…"));
    harness.click(retry);
    EXPECT_EQ(orders.retries, 1) << "no second retry while one runs";

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(error->findChild<QObject *>(QStringLiteral("informationTitle"))),
              QStringLiteral("Не удалось загрузить заказы"));

    orders.isLoadingPaginationOrder = false;
    orders.isOrdersLoadFailed = false;
    orders.ordersList = {order(1, 1, 4, QString())};
    orders.publish();
    harness.settle();
    EXPECT_TRUE(error.isNull() || !error->isVisible());
    EXPECT_EQ(harness.findAll(QStringLiteral("orderWidget")).size(), 1);
}

TEST_F(ShopViewTest, AnOrderCardShowsItsProductDatesAndFacts)
{
    orders.ordersList = {order(4711, 1, 4, now.addSecs((3 * 24 + 2) * 3600 + 30).toString(Qt::ISODate)),
                         order(4712, 2, 4, QStringLiteral("2025-12-31T10:30:00"))};
    loadOrders();
    const auto cards = harness.findAll(QStringLiteral("orderWidget"));
    ASSERT_EQ(cards.size(), 2);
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
    orders.ordersList = {order(4711, 1, 4, QString())};
    loadOrders();
    auto *button = harness.find(QStringLiteral("copyOrderIdButton"));
    harness.click(button);
    harness.click(button);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4711"));
    EXPECT_EQ(navigation.snackBars, QStringList{QStringLiteral("Copied “4711”:3")});
    clock->advance(std::chrono::milliseconds(1500));
    harness.click(button);
    EXPECT_EQ(navigation.snackBars.size(), 2);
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
    const QList<Case> cases = {
        {"malformed end date: no time left shown, never zero", 4711, QStringLiteral("31.12.2026 10:00"), false, ""},
        {"past end date", 4712, now.addSecs(-3600).toString(Qt::ISODate), false, ""},
        {"far future", 3'000'000'000, now.addDays(3650).addSecs(3600 + 30).toString(Qt::ISODate), true,
         "Remaining 3650 days 1 hour"},
    };
    for (const Case &c : cases)
        orders.ordersList.append(order(c.id, 1, 4, c.dateEnd));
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
    harness.click(qobject_cast<QQuickItem *>(cards[2]->findChild<QObject *>(QStringLiteral("copyOrderIdButton"))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3000000000"));
    EXPECT_EQ(navigation.snackBars, QStringList{QStringLiteral("Copied “3000000000”:3")});
}

TEST_F(ShopViewTest, ScrollingNearTheEndAsksForTheNextPageUnlessOneIsLoading)
{
    for (int i = 0; i < 12; ++i)
        orders.ordersList.append(order(100 + i, 1, 4, QString()));
    loadOrders();
    auto *list = harness.find(QStringLiteral("ordersList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(orders.moreRequests, 0);
    list->setProperty("contentY", list->property("contentHeight").toReal());
    harness.settle();
    EXPECT_GT(orders.moreRequests, 0);

    orders.moreRequests = 0;
    orders.isLoadingPaginationOrder = true;
    orders.publish();
    list->setProperty("contentY", 0);
    harness.settle();
    list->setProperty("contentY", list->property("contentHeight").toReal());
    harness.settle();
    EXPECT_EQ(orders.moreRequests, 0);
    bool spinnerShown = false;
    for (auto *spinner : harness.findAll(QStringLiteral("loadMoreSpinner")))
        spinnerShown = spinnerShown || spinner->isVisible();
    EXPECT_TRUE(spinnerShown);
}

TEST_F(ShopViewTest, TheOrdersKeepTheReadersPlaceWhileTheNextPageLoads)
{
    for (int i = 0; i < 20; ++i)
        orders.ordersList.append(order(100 + i, 1, 4, QString()));
    loadOrders();
    tervane::testing::expectKeepsPlaceWhilePaging(
        harness, harness.find(QStringLiteral("ordersList")), [&] { return orders.moreRequests; },
        [&] {
            orders.isLoadingPaginationOrder = true;
            orders.publish();
        },
        [&] {
            for (int i = 20; i < 40; ++i)
                orders.ordersList.append(order(100 + i, 1, 4, QString()));
            orders.isLoadingPaginationOrder = false;
            orders.publish();
        });
}

// --- Product list ------------------------------------------------------------------------------

TEST_F(ShopViewTest, ProductListShowsFivePlaceholdersWhileThePricesLoad)
{
    store.isLoadingSub = true;
    loadProducts();
    EXPECT_EQ(harness.findAll(QStringLiteral("shimmer")).size(), 5);
    EXPECT_FALSE(harness.find(QStringLiteral("subscriptionsList"))->isVisible());

    fillProducts();
    store.isLoadingSub = false;
    store.publish();
    harness.settle();
    EXPECT_TRUE(harness.find(QStringLiteral("subscriptionsList"))->isVisible());
    EXPECT_NE(harness.find(QStringLiteral("subscriptionCard_2")), nullptr);
}

TEST_F(ShopViewTest, AFailedPriceListShowsTheErrorOnTheProductListAndARetryBringsTheProducts)
{
    failPricesThenRetry(false);
}

TEST_F(ShopViewTest, ProductCardsShowTheirPricesForOneProxy)
{
    fillProducts();
    store.mtProxyAmount = Money::fromHundredths(349);
    loadProducts();
    const auto child = [this](const char *card, const char *name) {
        return harness.find(QString::fromLatin1(card))->findChild<QObject *>(QString::fromLatin1(name));
    };
    EXPECT_EQ(textOf(child("subscriptionCard_0", "subscriptionName")), QStringLiteral("IPv4 Shared"));
    EXPECT_EQ(textOf(child("subscriptionCard_0", "subscriptionPeriod")), QStringLiteral("21 days"));
    EXPECT_EQ(textOf(child("subscriptionCard_0", "subscriptionPrice")), QStringLiteral("$ 1.50"));
    // Its bands start at ten proxies.
    EXPECT_EQ(textOf(child("subscriptionCard_1", "subscriptionPrice")), QStringLiteral("$ 0.00"));
    EXPECT_EQ(textOf(child("subscriptionCard_2", "subscriptionPrice")), QStringLiteral("$ 3.49"));
    EXPECT_EQ(textOf(child("subscriptionCard_2", "subscriptionTitleText")), QStringLiteral("Telegram Proxy"));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(child("subscriptionCard_0", "subscriptionPeriod")), QStringLiteral("21 день"));
    EXPECT_EQ(textOf(child("subscriptionCard_1", "subscriptionName")), QStringLiteral("IPv4 Индивидуальные"));
}

TEST_F(ShopViewTest, OnTheDesktopATapOnlyChoosesTheProduct)
{
    fillProducts();
    loadProducts();
    const auto action = [this](const char *card) {
        return textOf(harness.find(QString::fromLatin1(card))->findChild<QObject *>(QStringLiteral("subscriptionActionText")));
    };
    EXPECT_EQ(action("subscriptionCard_0"), QStringLiteral("Select parameters"));
    EXPECT_EQ(action("subscriptionCard_1"), QStringLiteral("Select"));
    // The cards that are not chosen are narrower.
    EXPECT_LT(harness.find(QStringLiteral("subscriptionCard_1"))->width(), harness.find(QStringLiteral("subscriptionCard_0"))->width());

    harness.click(harness.find(QStringLiteral("subscriptionCard_1")));
    harness.settle();
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("changeIndexSub:1")});
    EXPECT_TRUE(navigation.calls.isEmpty());
    EXPECT_EQ(action("subscriptionCard_1"), QStringLiteral("Select parameters"));
    EXPECT_EQ(harness.find(QStringLiteral("subscriptionCard_1"))->width(), harness.find(QStringLiteral("subscriptionCard_1"))->parentItem()->width());
    // The chosen card still takes a tap (which resets an applied coupon in the store).
    harness.click(harness.find(QStringLiteral("subscriptionCard_1")));
    EXPECT_EQ(store.calls.size(), 2);
}

TEST_F(ShopViewTest, OnPhonesATapOpensTheCheckoutAndTheBarShowsTheBalance)
{
    usePhoneLayout();
    fillProducts();
    balance.setBalance(1250);
    loadProducts();
    EXPECT_EQ(textOf(harness.find(QStringLiteral("balanceText"))), QStringLiteral("$ 12.5"));
    harness.click(harness.find(QStringLiteral("subscriptionCard_0")));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("changeIndexSub:0")});
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pushNested:/subsriptions:/create_order:/subsriptions")});
    harness.click(harness.find(QStringLiteral("balanceButton")));
    EXPECT_EQ(navigation.calls.last(), QStringLiteral("pushNested:/subsriptions:/balance:/subsriptions"));
}

// --- Checkout ----------------------------------------------------------------------------------

TEST_F(ShopViewTest, AFailedPriceListShowsTheErrorInsteadOfTheCheckoutSpinnerAndARetryBringsTheForm)
{
    failPricesThenRetry(true);
}

TEST_F(ShopViewTest, CheckoutWaitsForThePricesAndStartsTheForm)
{
    loadCheckout();
    EXPECT_TRUE(harness.find(QStringLiteral("createOrderLoading"))->isVisible());
    EXPECT_EQ(harness.find(QStringLiteral("orderMainButton")), nullptr);
    EXPECT_TRUE(store.calls.isEmpty());

    fillProducts();
    store.periodsMap.clear();
    store.publish();
    harness.processUntil([this] { return store.calls.contains(QStringLiteral("initializeOrderForm")); });
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("initializeOrderForm")});
    EXPECT_NE(harness.find(QStringLiteral("orderMainButton")), nullptr);
}

TEST_F(ShopViewTest, TheMainButtonChecksATypedCouponOrBuys)
{
    fillProducts();
    balance.setBalance(750);
    loadCheckout();
    auto *button = harness.find(QStringLiteral("orderMainButton"));
    EXPECT_EQ(textOf(button), QStringLiteral("Buy proxy"));
    EXPECT_EQ(button->property("type").toInt(), primaryButton);

    store.setCouponControllerText(QStringLiteral("SPRING"));
    harness.settle();
    EXPECT_EQ(textOf(button), QStringLiteral("Apply coupon"));
    EXPECT_EQ(button->property("type").toInt(), greenButton);
    harness.click(button);
    EXPECT_EQ(store.calls.last(), QStringLiteral("applyCoupon:en"));

    store.setCouponControllerText(QString());
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(button), QStringLiteral("Купить прокси"));
    // A balance exactly equal to the total buys.
    harness.click(button);
    EXPECT_EQ(store.calls.last(), QStringLiteral("buyProxy:ru"));

    store.hasSelectedAmount = false;
    store.publish();
    harness.settle();
    EXPECT_EQ(button->property("type").toInt(), disabledButton);
    EXPECT_TRUE(button->property("isDisabled").toBool());
}

// Someone without a mouse buys: Tab reaches every control of the checkout in reading order, each
// showing its focus; Space and Enter work the chips and steppers; the typed coupon is applied
// with Enter on the main button.
TEST_F(ShopViewTest, TheCheckoutIsWalkedAndSentWithTheKeyboardAlone)
{
    fillProducts();
    balance.setBalance(750);
    loadCheckout();
    store.calls.clear();

    const QList<QQuickItem *> walk = harness.tabWalk();
    const QStringList names = tervane::testing::stopNames(walk);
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
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(tervane::testing::stopNames(back), tervane::testing::stopNames(walk).mid(0, back.size()));

    const auto tabTo = [&](const QString &name) {
        for (int i = 0; i < 40; ++i) {
            harness.keyClick(Qt::Key_Tab);
            if (tervane::testing::stopName(harness.window().activeFocusItem()) == name)
                break;
        }
        QQuickItem *focused = harness.window().activeFocusItem();
        ASSERT_EQ(tervane::testing::stopName(focused), name);
        EXPECT_TRUE(tervane::testing::showsFocus(focused)) << name.toStdString();
    };
    store.calls.clear();
    tabTo(QStringLiteral("periodChip_30"));
    harness.keyClick(Qt::Key_Space);
    tabTo(QStringLiteral("quantityPlus"));
    harness.keyClick(Qt::Key_Return);
    tabTo(QStringLiteral("quantityChip_100"));
    harness.keyClick(Qt::Key_Enter);
    tabTo(QStringLiteral("couponField"));
    harness.typeText(QStringLiteral("SPRING"));
    tabTo(QStringLiteral("orderMainButton"));
    EXPECT_EQ(textOf(harness.find(QStringLiteral("orderMainButton"))), QStringLiteral("Apply coupon"));
    harness.keyClick(Qt::Key_Return);
    EXPECT_TRUE(store.calls.contains(QStringLiteral("changePeriod:30"))) << store.calls.join(u' ').toStdString();
    EXPECT_TRUE(store.calls.contains(QStringLiteral("selectQuantity:6"))) << store.calls.join(u' ').toStdString();
    EXPECT_TRUE(store.calls.contains(QStringLiteral("selectQuantity:100"))) << store.calls.join(u' ').toStdString();
    EXPECT_EQ(store.couponControllerText(), QStringLiteral("SPRING"));
    EXPECT_EQ(store.calls.last(), QStringLiteral("applyCoupon:en"));
}

TEST_F(ShopViewTest, ABalanceOneCentShortOffersATopUpInsteadOfBuying)
{
    fillProducts();
    balance.setBalance(749);
    loadCheckout("/create_order");
    harness.click(harness.find(QStringLiteral("orderMainButton")));
    EXPECT_FALSE(store.calls.contains(QStringLiteral("buyProxy:en")));
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("showAlertDialog:true")});
    ASSERT_NE(navigation.lastDialog, nullptr);

    std::unique_ptr<QObject> dialog(navigation.lastDialog->create(navigation.lastDialog->creationContext()));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog->findChild<QObject *>(QStringLiteral("insufficientBalanceMessage"))),
              QStringLiteral("Insufficient balance"));
    QMetaObject::invokeMethod(dialog.get(), "cancel");
    EXPECT_EQ(navigation.calls.last(), QStringLiteral("pop"));
    EXPECT_TRUE(settings.calls.isEmpty());
    QMetaObject::invokeMethod(dialog.get(), "topUp");
    EXPECT_EQ(settings.calls, QStringList{QStringLiteral("clearSelectedPersonalBlock")});
    EXPECT_EQ(store.calls.last(), QStringLiteral("openPayment:/create_order"));
}

TEST_F(ShopViewTest, MtProxyPricingKeepsTheButtonBusy)
{
    fillProducts();
    store.indexSub = 2;
    store.isLoadingMtProxyAmount = true;
    store.hasSelectedAmount = false;
    store.totalAmount = Money();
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
    fillProducts();
    store.currentQuantity = 1;
    loadCheckout();
    auto *minus = harness.find(QStringLiteral("quantityMinus"));
    auto *plus = harness.find(QStringLiteral("quantityPlus"));
    EXPECT_FALSE(minus->property("isEnabled").toBool());
    harness.click(minus);
    EXPECT_TRUE(store.calls.isEmpty());
    harness.click(plus);
    EXPECT_EQ(store.calls.last(), QStringLiteral("selectQuantity:2"));

    // A typed quantity below the minimum: plus gives the minimum.
    store.quantityMinimum = 100;
    store.currentQuantity = 7;
    store.publish();
    harness.settle();
    harness.click(plus);
    EXPECT_EQ(store.calls.last(), QStringLiteral("selectQuantity:100"));

    store.currentQuantity = 2000;
    store.publish();
    harness.settle();
    EXPECT_FALSE(plus->property("isEnabled").toBool());
    harness.click(harness.find(QStringLiteral("quantityChip_250")));
    EXPECT_EQ(store.calls.last(), QStringLiteral("selectQuantity:250"));
    harness.click(harness.find(QStringLiteral("periodChip_30")));
    EXPECT_EQ(store.calls.last(), QStringLiteral("changePeriod:30"));

    harness.click(harness.find(QStringLiteral("quantityField")));
    // The field shows the store's text ("5"); what is not a digit never reaches the store.
    harness.typeText(QStringLiteral("1x2"));
    EXPECT_TRUE(store.calls.contains(QStringLiteral("updateQuantityFromInput:51:2000")));
    EXPECT_EQ(store.calls.last(), QStringLiteral("updateQuantityFromInput:512:2000"));
    harness.keyClick(Qt::Key_Return);
    EXPECT_TRUE(store.calls.contains(QStringLiteral("validateQuantityInput:2000:100")));
}

TEST_F(ShopViewTest, AnAppliedCouponShowsTheDiscountAndTheOldAmountStruckThrough)
{
    fillProducts();
    store.isCouponApply = true;
    store.calcAmount.coupon.percent = 10;
    store.amountBeforeCoupon = Money::fromHundredths(750);
    store.totalAmount = Money::fromHundredths(675);
    loadCheckout();
    EXPECT_EQ(textOf(harness.find(QStringLiteral("couponDiscount"))), QStringLiteral("Discount 10%"));
    EXPECT_EQ(harness.find(QStringLiteral("couponField")), nullptr);
    EXPECT_EQ(textOf(harness.find(QStringLiteral("amountBeforeCoupon"))), QStringLiteral("$ 7.50"));
    EXPECT_TRUE(harness.find(QStringLiteral("amountBeforeCoupon"))->parentItem()->isVisible());
    EXPECT_EQ(textOf(harness.find(QStringLiteral("totalAmount"))), QStringLiteral("$ 6.75"));

    store.isCouponApply = false;
    store.publish();
    harness.settle();
    EXPECT_FALSE(harness.find(QStringLiteral("amountBeforeCoupon"))->parentItem()->isVisible());
    EXPECT_NE(harness.find(QStringLiteral("couponField")), nullptr);
}

TEST_F(ShopViewTest, TheCountryRowShowsTheChoiceAndOpensThePicker)
{
    fillProducts();
    store.currentCountry = QStringLiteral("nl");
    loadCheckout("/create_order");
    EXPECT_EQ(textOf(harness.find(QStringLiteral("countryRow"))->findChild<QObject *>(QStringLiteral("shopCountryNameText"))),
              QStringLiteral("Netherlands"));
    harness.click(harness.find(QStringLiteral("countryRow")));
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pushNested:/create_order:/countries:/subsriptions")});
}

TEST_F(ShopViewTest, OnPhonesBackClearsTheOrderAndTheCarouselFollowsTheChoice)
{
    usePhoneLayout();
    fillProducts();
    loadCheckout("/create_order");
    EXPECT_EQ(textOf(harness.find(QStringLiteral("createOrderAppBar"))->findChild<QObject *>(QStringLiteral("appBarTitle"))
                         ->property("item").value<QObject *>()),
              QStringLiteral("Order checkout"));
    auto *carousel = harness.find(QStringLiteral("proxyCarousel"));
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 0);
    store.changeIndexSub(2);
    harness.settle();
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 2);
    // A swipe that settles on the second page chooses its product.
    carousel->setProperty("contentX", carousel->width() * 0.9);
    QMetaObject::invokeMethod(carousel, "movementEnded");
    EXPECT_EQ(store.calls.last(), QStringLiteral("changeIndexSub:1"));

    harness.click(harness.find(QStringLiteral("appBarLeading")));
    EXPECT_EQ(store.calls.last(), QStringLiteral("clearDataOrder"));
    EXPECT_EQ(navigation.calls.last(), QStringLiteral("pop"));
}

// --- Country picker ----------------------------------------------------------------------------

TEST_F(ShopViewTest, ThePickerMarksTheChosenCountryAndGroupsInitials)
{
    fillProducts();
    store.currentCountry = QStringLiteral("de");
    loadCountries();
    QStringList letters;
    QStringList marked;
    for (int i = 0; i < 4; ++i) {
        auto *row = harness.find(QStringLiteral("countryRow_%1").arg(i));
        ASSERT_NE(row, nullptr);
        auto *country = row->findChild<QObject *>(QStringLiteral("countryRow"));
        letters << country->property("indexLetter").toString();
        if (country->property("isSelected").toBool())
            marked << country->property("title").toString();
        // A new initial starts with a thick line; the first row has none.
        EXPECT_EQ(row->findChild<QQuickItem *>(QStringLiteral("countryTopLine"))->height(), i == 0 ? 0 : (i == 1 ? 1 : 2)) << i;
    }
    EXPECT_EQ(letters, (QStringList{QStringLiteral("A"), QString(), QStringLiteral("G"), QStringLiteral("N")}));
    EXPECT_EQ(marked, QStringList{QStringLiteral("Germany")});

    harness.click(harness.find(QStringLiteral("countryRow_3"))->findChild<QQuickItem *>(QStringLiteral("countryRow")));
    EXPECT_TRUE(store.calls.isEmpty());
    harness.click(harness.find(QStringLiteral("confirmCountryButton")));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("changeCountry:nl")});
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pop")});
}

// The glass under the desktop list is filled once everywhere: the rounded end of its last row
// shows no brighter band where its square corners meet the rounded ones.
TEST_F(ShopViewTest, TheDesktopCountryListIsOneEvenGlass)
{
    fillProducts();
    loadCountries();
    QQuickItem *last = nullptr;
    for (int i = 0; harness.find(QStringLiteral("countryRow_%1").arg(i)) != nullptr; ++i)
        last = harness.find(QStringLiteral("countryRow_%1").arg(i));
    ASSERT_NE(last, nullptr);
    const QImage picture = harness.grab();
    if (const QString folder = qEnvironmentVariable("TERVANE_SHOP_SHOTS"); !folder.isEmpty())
        picture.save(folder + QStringLiteral("/desktop-country-list.png"));
    const qreal ratio = picture.devicePixelRatio();
    const QPointF corner = last->mapToScene({last->width() - 8, 0});
    const auto pixel = [&](qreal y) {
        return picture.pixelColor(QPoint(qRound(corner.x() * ratio), qRound((corner.y() + y) * ratio))).rgba();
    };
    ASSERT_GT(last->height(), 40);
    // 6 pixels down lies in the top band of the last row (its square top corners over a panel
    // rounded at the bottom); the middle of the row lies below it.
    EXPECT_EQ(pixel(6), pixel(last->height() / 2));
}

TEST_F(ShopViewTest, WithoutAMarkedCountryConfirmDoesNothingAndBackChangesNothing)
{
    fillProducts();
    loadCountries();
    harness.click(harness.find(QStringLiteral("confirmCountryButton")));
    EXPECT_TRUE(store.calls.isEmpty());
    EXPECT_TRUE(navigation.calls.isEmpty());
    harness.click(harness.find(QStringLiteral("countryRow_0"))->findChild<QQuickItem *>(QStringLiteral("countryRow")));
    harness.click(harness.find(QStringLiteral("appBarLeading")));
    EXPECT_TRUE(store.calls.isEmpty());
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pop")});
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(harness.find(QStringLiteral("confirmCountryButton"))), QStringLiteral("Подтвердить"));
}

// --- Route pages -------------------------------------------------------------------------------

// Each route page finds its stores in the shell's scope and shows its screen; without them it
// shows nothing and says nothing.
TEST_F(ShopViewTest, RoutePagesShowTheirScreensFromTheShellScope)
{
    fillProducts();
    app::NavigationService realNavigation(*clock);
    const auto registry = std::make_shared<app::ShellProviderRegistry>();
    app::ShellScope scope(QStringLiteral("main"), registry);
    scope.provideStandIn<app::OrdersStore>(&orders);
    scope.provideStandIn<app::SubscriptionsStore>(&store);
    scope.provideStandIn<app::BalanceStore>(&balance);
    scope.provideExisting(&realNavigation);
    app::ShellScope emptyScope(QStringLiteral("main"), registry);

    struct Case {
        const char *page;
        const char *path;
        bool isDesktop;
        const char *screen;
    };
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
        app::setDesignSystemFormFactor(harness.engine(), c.isDesktop);
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Shop\n") + c.page + " {}\n";
        const QVariantMap entry{{QStringLiteral("path"), QString::fromLatin1(c.path)},
                                {QStringLiteral("name"), QString::fromLatin1(c.path)}};
        ASSERT_NE(harness.loadInline(qml, {{QStringLiteral("routeEntry"), entry},
                                           {QStringLiteral("scope"), QVariant::fromValue<QObject *>(&scope)}}),
                  nullptr);
        harness.settle();
        EXPECT_NE(harness.find(QString::fromLatin1(c.screen)), nullptr);
        ASSERT_NE(harness.loadInline(qml, {{QStringLiteral("routeEntry"), entry},
                                           {QStringLiteral("scope"), QVariant::fromValue<QObject *>(&emptyScope)}}),
                  nullptr);
        harness.settle();
        EXPECT_EQ(harness.find(QString::fromLatin1(c.screen)), nullptr);
    }
}

} // namespace

