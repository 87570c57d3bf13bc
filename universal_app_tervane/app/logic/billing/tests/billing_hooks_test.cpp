// The billing hooks over the real billing package, talking to the fake web API.
#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/billing/tests/billing_world.h"
#include "di/feature_billing_hook.h"
#include "di/feature_proxy_renewal_hook.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/shell_scope.h"
#include "areas/shell_wiring.h"
#include "data/auth/refresh_token_repository_impl.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "data/network/tests/api_test_fixture.h"
#include "shared/di/service_locator.h"
#include "testing/fake_api/areas/billing_area.h"

namespace tervane::testing {
namespace {

using shared::Json;

// Runs the billing and renewal hooks over the real HTTP stack, with a fake server whose journal
// shows which requests were sent. SetUp fills a service locator with what the hooks look up and
// then lets the billing hook register its own services. The main service and the request handler
// come from BillingWorld, so opened links and error messages are recorded there. Tests then call
// the hook as the app would, to load, resume or sign out, and compare the stores found in the
// locator with the journal.
class BillingHooksTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        // Comes first: the switcher, builder, preferences and flavor used below belong to the base
        // fixture.
        ApiTestFixture::SetUp();
        world = std::make_unique<BillingWorld>();
        server = &addServer();
        useServers({server});
        // The hooks' requests go out as those of a signed-in user.
        signIn();
        // The lambdas read the fixture's members when a lookup is made, so the fixture must
        // outlive the locator's entries.
        locator.registerLazySingleton<data::ApiBaseUrlSwitcher>([this] { return switcher; });
        locator.registerLazySingleton<data::HttpClientBuilder>([this] { return builder; });
        locator.registerSingleton<shared::RuntimeFlavor>(flavor);
        locator.registerFactory<data::AccessTokenInterceptor>(
            [this] { return std::make_shared<data::AccessTokenInterceptor>(preferences); });
        // It shares the preferences with the access token interceptor, so both work on the same
        // stored tokens.
        locator.registerFactory<data::UpdateTokenInterceptor>([this] {
            return std::make_shared<data::UpdateTokenInterceptor>(
                preferences, std::make_shared<data::RefreshTokenRepositoryImpl>(preferences, switcher, builder),
                builder);
        });
        locator.registerSingleton<app::MainService>(world->mainService);
        locator.registerSingleton<app::NetworkRequestHandler>(world->requests);
        hook = std::make_shared<app::FeatureBillingHook>(locator, navigation);
        renewal = std::make_shared<app::FeatureProxyRenewalHook>(locator, world->requests);
        // Runs after the registrations above, so all of them are in place when the hook adds its
        // own.
        runTask(hook->initialize());
    }
    void TearDown() override
    {
        // The locator lets go of the world's services before the world is destroyed, and the base
        // fixture goes last, in the reverse order of SetUp.
        locator.reset();
        world.reset();
        ApiTestFixture::TearDown();
    }

    [[nodiscard]] qsizetype requestsTo(const char *path) const
    {
        return server->requestsTo(QString::fromLatin1(path)).size();
    }
    // The balance as the account screen shows it: "$" and the amount.
    [[nodiscard]] QString balanceText()
    {
        return QLatin1Char('$') + locator.get<app::BalanceStore>()->currentBalance().balance.toString();
    }

    // A pointer, so that SetUp can build the world after the base fixture and TearDown can destroy
    // it before.
    std::unique_ptr<BillingWorld> world;
    FakeWebApi *server = nullptr;
    // Declared before the navigation, which takes it in its initializer.
    tervane::testing::FakeClock navigationClock;
    app::NavigationService navigation{navigationClock};
    shared::ServiceLocator locator;
    std::shared_ptr<app::FeatureBillingHook> hook;
    std::shared_ptr<app::FeatureProxyRenewalHook> renewal;
};

TEST_F(BillingHooksTest, InitializeRegistersWithoutBuildingAndLoadDataFillsTheBalanceState)
{
    // Registering the services sends no request.
    EXPECT_TRUE(server->journal().isEmpty());
    EXPECT_TRUE(locator.isRegistered<app::BalanceStore>());
    // This lookup gives a store that has loaded nothing, so the amount is zero.
    EXPECT_EQ(balanceText(), "$0.0");

    runTask(hook->loadData());
    EXPECT_EQ(requestsTo("/user"), 1);
    EXPECT_EQ(requestsTo("/payment-methods"), 1);
    EXPECT_EQ(requestsTo("/payments"), 1);
    EXPECT_EQ(requestsTo("/landing/table-prices"), 1);
    EXPECT_EQ(locator.get<app::SubscriptionsService>()->subscriptionsList().size(), 4)
        << "the three tables and the MTProxy group billing adds";
    const auto store = locator.get<app::BalanceStore>();
    EXPECT_EQ(store->currentBalance().balance, billing::Money::fromHundredths(125050));
    EXPECT_EQ(store->operations().size(), 3);
    // 125050 hundredths are 1250.50; the text drops the last zero but keeps one decimal, as in
    // "$12.0" below.
    EXPECT_EQ(balanceText(), "$1250.5");
    EXPECT_TRUE(world->snackBars.isEmpty());

    // Changes the amount on the server only; the store learns of it through the next request.
    backend->area<FakeBillingArea>().balanceHundredths = 1200;
    runTask(hook->updateBalance());
    EXPECT_EQ(balanceText(), "$12.0");
}

TEST_F(BillingHooksTest, AResumeReloadsOnlyAfterAPaymentWasHandedToTheBrowser)
{
    runTask(hook->onAppResumed());
    EXPECT_TRUE(server->journal().isEmpty()) << "nothing pending, nothing sent";

    const auto store = locator.get<app::BalanceStore>();
    // The comma is the decimal point: 10.50 becomes 1050 in the request.
    store->setAmountControllerText(QStringLiteral("10,5"));
    runTask(store->paymentAsync(shared::AppLocalizations()));
    ASSERT_EQ(world->opened.size(), 1);
    EXPECT_EQ(backend->area<FakeBillingArea>().payments.last()["amount"], 1050.0);

    // The first return after the hand-off reloads the balance and the operations, one request
    // each.
    runTask(hook->onAppResumed());
    EXPECT_EQ(requestsTo("/user"), 1);
    EXPECT_EQ(requestsTo("/payments"), 1);
    runTask(hook->onAppResumed());
    EXPECT_EQ(requestsTo("/user"), 1) << "once per hand-off";
}

TEST_F(BillingHooksTest, SignOutDropsTheBalanceStateAndTheNextLookupStartsEmpty)
{
    runTask(hook->loadData());
    // Holding the old store keeps its address in use, so the comparison with the new one below
    // cannot match by chance.
    const auto before = locator.get<app::BalanceStore>();
    before->setAmountControllerText(QStringLiteral("5"));
    runTask(before->paymentAsync(shared::AppLocalizations()));
    // The old store is waiting for a return from the browser, and this is what must not pass to
    // the next session.
    EXPECT_TRUE(before->isAwaitingExternalPayment());

    runTask(hook->resetServices());
    // Drops the requests of the first session, so the empty journal below speaks for the resume
    // alone.
    server->clearJournal();
    runTask(hook->onAppResumed());
    const auto after = locator.get<app::BalanceStore>();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->currentBalance(), billing::BalanceModel());
    EXPECT_FALSE(after->isBalanceLoaded()) << "the new session's balance is not known yet";
    EXPECT_TRUE(server->journal().isEmpty()) << "a new store has no hand-off pending";
}

TEST_F(BillingHooksTest, TheMainShellGetsItsBuyingFormTheContainersBalanceStoreAndItsOwnPartnerStore)
{
    const QList<app::ShellProvider> providers =
        hook->createProviders(app::ShellWiring{.locator = &locator, .navigation = &navigation});
    ASSERT_EQ(providers.size(), 3);
    EXPECT_TRUE(providers.at(0).provides<app::SubscriptionsStore>());
    EXPECT_TRUE(providers.at(0).lazy);
    EXPECT_TRUE(providers.at(0).owned());
    EXPECT_TRUE(providers.at(1).provides<app::BalanceStore>());
    // The store belongs to the container, so the shell only borrows it, unlike the two stores it
    // owns.
    EXPECT_FALSE(providers.at(1).owned());
    EXPECT_FALSE(providers.at(1).lazy);
    EXPECT_TRUE(providers.at(2).provides<app::PartnerProgramStore>());
    EXPECT_TRUE(providers.at(2).lazy);
    EXPECT_TRUE(server->journal().isEmpty()) << "the buying form and the partner store load only when a view asks";
}

TEST_F(BillingHooksTest, RenewalsSendTheCallersBodyAndAnswerFalseOnFailure)
{
    const Json one{{"auto_renewal", true}};
    // The id goes into the path, here 42, while the body is the caller's.
    EXPECT_TRUE(runTask(renewal->autorenewProxy(one, 42)));
    EXPECT_EQ(server->journal().last().path, "/proxy/42/autorenewal");
    EXPECT_TRUE(runTask(renewal->autorenewProxies(Json{{"ids", Json::array({1, 2})}})));
    EXPECT_EQ(server->journal().last().path, "/proxies/autorenewal");

    // Applies to one POST on this path, so only the renewal below fails.
    server->addFault(FakeFault::status(500, Json{{"detail", "Renewal failed"}}).on("POST", "/proxies/renew").count(1));
    // A server error comes back as false and not as an exception, and the server's detail text
    // becomes the snack bar.
    EXPECT_FALSE(runTask(renewal->renewProxies(Json{{"selected_ids", Json::array({1})}})));
    EXPECT_EQ(world->snackBars, QStringList{"Renewal failed"});
}

} // namespace
} // namespace tervane::testing
