// The checkout as a user meets it: the real buying form over the billing package and the fake web
// API, driven by key presses and clicks. What leaves the client is what the screen showed: a
// quantity outside the price bands sends no order, and the screen says why.
#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/billing/tests/billing_world.h"
#include "di/feature_billing_hook.h"
#include "app/navigation/navigation_service.h"
#include "data/auth/refresh_token_repository_impl.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "data/network/tests/api_test_fixture.h"
#include "shared/di/service_locator.h"
#include "testing/fake_api/areas/billing_area.h"
#include "testing/qml_harness/qml_harness.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ShopPlugin)

namespace tervane::testing {
namespace {

using shared::Json;

class CheckoutOrderWalkTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // Shared IPv4 from 10 proxies up, so that a quantity below the band can be typed.
        const auto band = [](int low, int high, double monthly) {
            return Json{{"quantity", Json::array({low, high})},
                        {"periods", Json::array({{{"period", 30}, {"period_price", monthly}}})}};
        };
        backend->area<FakeBillingArea>().priceTable =
            Json{{"shared_ipv4", Json::array({band(10, 99, 1.5), band(100, 1000, 1.2)})}};
        world = std::make_unique<BillingWorld>();
        server = &addServer();
        useServers({server});
        signIn();
        locator.registerLazySingleton<data::ApiBaseUrlSwitcher>([this] { return switcher; });
        locator.registerLazySingleton<data::HttpClientBuilder>([this] { return builder; });
        locator.registerSingleton<shared::RuntimeFlavor>(flavor);
        locator.registerFactory<data::AccessTokenInterceptor>(
            [this] { return std::make_shared<data::AccessTokenInterceptor>(preferences); });
        locator.registerFactory<data::UpdateTokenInterceptor>([this] {
            return std::make_shared<data::UpdateTokenInterceptor>(
                preferences, std::make_shared<data::RefreshTokenRepositoryImpl>(preferences, switcher, builder),
                builder);
        });
        locator.registerSingleton<app::MainService>(world->mainService);
        locator.registerSingleton<app::NetworkRequestHandler>(world->requests);
        app::BillingPlatform platform;
        platform.clock = world->clock;
        hook = std::make_shared<app::FeatureBillingHook>(locator, navigation, platform);
        runTask(hook->initialize());
        runTask(hook->loadData());

        app::SubscriptionsStore::Platform form;
        form.clock = world->clock;
        form.isDesktop = true;
        form.navigation.showSnackBar = [this](const QString &text, app::SnackBarType) { snackBars << text; };
        store = std::make_unique<app::SubscriptionsStore>(locator.get<app::SubscriptionsService>().get(), nullptr,
                                                          locator.get<app::BalanceService>().get(), nullptr, nullptr,
                                                          world->mainService.get(), std::move(form));
        runTask(store->fetchSubscriptionsAsync());
        ASSERT_TRUE(store->hasCountController());
        store->changeCountry(QStringLiteral("de"));
        server->clearJournal();

        QQuickItem *screen = harness.loadInline(
            "import QtQuick\nimport Tervane.Shop\nCreateOrderScreen {}\n",
            {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store.get())},
             {QStringLiteral("balanceStore"), QVariant::fromValue<QObject *>(locator.get<app::BalanceStore>().get())},
             {QStringLiteral("width"), 440},
             {QStringLiteral("height"), 900}});
        ASSERT_NE(screen, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
    }
    void TearDown() override
    {
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
        harness.loadInline("import QtQuick\nItem {}\n");
        store->disposeControllers();
        store.reset();
        locator.reset();
        world.reset();
        ApiTestFixture::TearDown();
    }

    // Clears the quantity field and types the text, as a user would.
    void typeQuantity(const QString &text)
    {
        harness.click(harness.find(QStringLiteral("quantityField")));
        harness.keyClick(Qt::Key_End);
        for (int i = 0; i < 6; ++i)
            harness.keyClick(Qt::Key_Backspace);
        harness.typeText(text);
        harness.settle();
    }
    // "Buy proxy" at once: the field still has the focus.
    void pressBuy()
    {
        QQuickItem *button = harness.find(QStringLiteral("orderMainButton"));
        ASSERT_NE(button, nullptr);
        harness.click(button->findChild<QQuickItem *>(QStringLiteral("buttonTapArea")));
        harness.settle();
    }
    [[nodiscard]] qsizetype orders() const { return server->requestsTo(QStringLiteral("/order")).size(); }
    [[nodiscard]] QString refusalShown()
    {
        QQuickItem *text = harness.find(QStringLiteral("orderRefusal"));
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }

    std::unique_ptr<BillingWorld> world;
    FakeWebApi *server = nullptr;
    FakeClock navigationClock;
    app::NavigationService navigation{navigationClock};
    shared::ServiceLocator locator;
    std::shared_ptr<app::FeatureBillingHook> hook;
    std::unique_ptr<app::SubscriptionsStore> store;
    QStringList snackBars;
    QmlHarness harness{QSize(440, 900)};
};

TEST_F(CheckoutOrderWalkTest, AQuantityOutsideTheBandsSendsNoOrderAndTheScreenSaysWhy)
{
    for (const char *typed : {"0", "5"}) {
        SCOPED_TRACE(typed);
        typeQuantity(QString::fromLatin1(typed));
        EXPECT_EQ(harness.find(QStringLiteral("quantityField"))->property("inputFocused").toBool(), true);
        EXPECT_EQ(harness.find(QStringLiteral("totalAmount"))->property("text").toString(), QStringLiteral("$ 0.00"));
        EXPECT_EQ(refusalShown(), QStringLiteral("Enter a quantity from 10 to 1000"));
        pressBuy();
        EXPECT_FALSE(store->isLoadingBuyProxy()) << "no order is under way";
        EXPECT_EQ(store->quantitiesMap().value(shared::SubscriptionType::ipv4), QString::fromLatin1(typed).toInt())
            << "the typed quantity stays as the user typed it";
    }

    // Inside the band the same press orders what the total shows.
    typeQuantity(QStringLiteral("12"));
    EXPECT_EQ(refusalShown(), QString());
    EXPECT_EQ(harness.find(QStringLiteral("totalAmount"))->property("text").toString(), QStringLiteral("$ 18.00"));
    pressBuy();
    ASSERT_TRUE(harness.processUntil([this] { return !store->isLoadingBuyProxy() && orders() > 0; }));
    // The presses before it sent nothing: this is the only order the server saw.
    ASSERT_EQ(orders(), 1);
    EXPECT_EQ(backend->area<FakeBillingArea>().orders.last()["quantity"], 12);
}

} // namespace
} // namespace tervane::testing
