// Billing's routes in the program's route table on each form factor: which locations exist, the
// screen each shows and how its page appears.
#include "di/feature_billing_hook.h"
#include "app/navigation/navigation_service.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "shared/di/service_locator.h"
#include "shared/logging/log.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

using namespace tervane;
using app::PageKind;
using app::RouteNode;
using app::Router;

namespace {

// Pages are compared by their resource address, so moving or renaming one of these QML files has
// to be followed here.
const QString balancePage = QStringLiteral("qrc:/Tervane/Billing/BalanceRoutePage.qml");
const QString paymentPage = QStringLiteral("qrc:/Tervane/Billing/PaymentRoutePage.qml");
const QString methodsPage = QStringLiteral("qrc:/Tervane/Billing/PaymentMethodsRoutePage.qml");
const QString webPaymentPage = QStringLiteral("qrc:/Tervane/Billing/WebPaymentScreen.qml");
const QString partnerPage = QStringLiteral("qrc:/Tervane/Billing/PartnerProgramRoutePage.qml");

// Every test runs twice, with the parameter true for the desktop and false for the phone. The
// routes come from a real FeatureBillingHook and are looked up in the table built by appRoutes, so
// billing's locations are checked next to the rest of the program's routes.
class BillingRoutesTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { shared::Log::logger().setConsoleOutput(false); }
    // The logger is shared by the whole process, so the console output is put back for the tests
    // that follow.
    void TearDown() override { shared::Log::logger().setConsoleOutput(true); }

    [[nodiscard]] bool isDesktop() const { return GetParam(); }

    // Each call builds a fresh router, so no history carries over from one lookup to the next. The
    // context takes the address of the fixture's hook, which therefore has to outlive the router.
    [[nodiscard]] std::unique_ptr<Router> makeRouter() const
    {
        app::RouteContext context;
        context.isDesktop = isDesktop();
        // The lookups are made as a signed-in user.
        context.isGuest = [] { return false; };
        context.billing = &hook;
        context.screens = app::appScreens();
        Router::Options options;
        options.errorPage = app::pages::routeError;
        // The form factor goes into both the route context and the router's options, and the two
        // must agree.
        options.isDesktop = isDesktop();
        return std::make_unique<Router>(app::appRoutes(context), options);
    }

    // The page shown for the location, or the error page.
    [[nodiscard]] QString pageAt(const QString &location) const
    {
        auto router = makeRouter();
        router->go(location);
        // The last entry is the page on top. For an unknown location that is the error page set in
        // makeRouter.
        return router->entries().last().page;
    }

    // The order of these members matters: navigation is built on the clock, and the hook on the
    // locator and navigation, so each is declared after what it refers to and destroyed before it.
    shared::ServiceLocator locator;
    tervane::testing::FakeClock clock;
    app::NavigationService navigation{clock};
    app::FeatureBillingHook hook{locator, navigation};
};

// Every location below a route, in table order.
void collect(const QList<RouteNode> &nodes, const QString &parent, QStringList &out)
{
    for (const RouteNode &node : nodes) {
        const QString full = app::joinPath(parent, node.path);
        // A route is added before its children, which gives the parent-first order that the
        // expected lists follow.
        out << full;
        collect(node.children, full, out);
    }
}

} // namespace

TEST_P(BillingRoutesTest, DetailRoutesInTableOrder)
{
    QStringList locations;
    collect(hook.detailRoutes(isDesktop()), QString(), locations);
    // The payment pages repeat below each of the three balance routes: /operations, /balance and
    // /create_order/balance.
    QStringList expected{
        QStringLiteral("/partner_program"),
        QStringLiteral("/operations"),
        QStringLiteral("/operations/payment"),
        QStringLiteral("/operations/payment/paymentMethods"),
        QStringLiteral("/operations/payment/paymentMethods/web_payment"),
        QStringLiteral("/balance"),
        QStringLiteral("/balance/payment"),
        QStringLiteral("/balance/payment/paymentMethods"),
        QStringLiteral("/balance/payment/paymentMethods/web_payment"),
    };
    // The desktop's own route stands in the middle of the table, so the expected list is built in
    // two parts around it.
    if (isDesktop())
        expected << QStringLiteral("/countries");
    expected << QStringLiteral("/create_order") << QStringLiteral("/create_order/countries")
             << QStringLiteral("/create_order/balance") << QStringLiteral("/create_order/balance/payment")
             << QStringLiteral("/create_order/balance/payment/paymentMethods")
             << QStringLiteral("/create_order/balance/payment/paymentMethods/web_payment");
    EXPECT_EQ(locations, expected);

    QStringList tabs;
    collect(hook.mainTabRoutes(isDesktop()), QString(), tabs);
    EXPECT_EQ(tabs, QStringList{QStringLiteral("/subsriptions")});
}

TEST_P(BillingRoutesTest, EachBalanceRouteHasItsOwnPaymentPages)
{
    for (const QString &balance :
         {QStringLiteral("/balance"), QStringLiteral("/operations"), QStringLiteral("/create_order/balance")}) {
        EXPECT_EQ(pageAt(balance), balancePage) << balance.toStdString();
        EXPECT_EQ(pageAt(balance + QStringLiteral("/payment")), paymentPage) << balance.toStdString();
        EXPECT_EQ(pageAt(balance + QStringLiteral("/payment/paymentMethods")), methodsPage) << balance.toStdString();
        EXPECT_EQ(pageAt(balance + QStringLiteral("/payment/paymentMethods/web_payment")), webPaymentPage) << balance.toStdString();
    }
    EXPECT_EQ(pageAt(QStringLiteral("/partner_program")), partnerPage);
    // The payment page exists only below a balance route, so its bare path is an error. The tab's
    // path is matched letter for letter, as the next two checks show.
    EXPECT_EQ(pageAt(QStringLiteral("/payment")), app::pages::routeError);
    EXPECT_EQ(pageAt(QStringLiteral("/subscriptions")), app::pages::routeError);
    EXPECT_NE(pageAt(QStringLiteral("/subsriptions")), app::pages::routeError);
}

TEST_P(BillingRoutesTest, CountriesStandAloneOnTheDesktopOnly)
{
    EXPECT_NE(pageAt(QStringLiteral("/create_order/countries")), app::pages::routeError);
    // Compares two truths in one check: the page must exist on the desktop and must be missing on
    // the phone.
    EXPECT_EQ(pageAt(QStringLiteral("/countries")) != app::pages::routeError, isDesktop());
}

TEST_P(BillingRoutesTest, PagesSlideOnPhonesAndTheWebPaymentPageIsAboveEveryShell)
{
    auto router = makeRouter();
    router->go(QStringLiteral("/balance"));
    // The page is pushed, not gone to, so the last entry is the one whose transition is under
    // test.
    router->push(QStringLiteral("/balance/payment"));
    EXPECT_EQ(router->entries().last().transition, isDesktop() ? QStringLiteral("instant") : QStringLiteral("slide"));
    router->go(QStringLiteral("/home"));
    router->push(QStringLiteral("/subsriptions"));
    EXPECT_EQ(router->entries().last().transition, isDesktop() ? QStringLiteral("instant") : QStringLiteral("fade"));

    const auto web = router->match(QStringLiteral("/operations/payment/paymentMethods/web_payment"));
    ASSERT_TRUE(web.has_value());
    // The last node of the chain is the matched route itself; the ones before it are its parents.
    // The web payment page sits on the root navigator, while the methods page directly above it in
    // the path does not.
    EXPECT_TRUE(web->chain.last()->onRootNavigator);
    EXPECT_EQ(web->chain.last()->kind, PageKind::platformDefault);
    const auto methods = router->match(QStringLiteral("/operations/payment/paymentMethods"));
    ASSERT_TRUE(methods.has_value());
    EXPECT_FALSE(methods->chain.last()->onRootNavigator);
    EXPECT_EQ(methods->chain.last()->kind, isDesktop() ? PageKind::instant : PageKind::slide);
}

// The generated names end in Desktop or Phone instead of 0 or 1, so a failure tells the form
// factor.
INSTANTIATE_TEST_SUITE_P(FormFactors, BillingRoutesTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("Desktop") : std::string("Phone");
                         });
