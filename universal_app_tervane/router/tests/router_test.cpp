/*
 * Checks redirects, route matching, stack changes and shell grouping against the program's route
 * table, along with a few functions that need no router. RouterTest holds the session that its
 * routers read through callbacks, so a test can change the session and navigate again on the same
 * router. The tests navigate, then read entries for the flat stack or pages for the nested groups.
 * Where a table of cases is used, a trace names the row that failed.
 */
#include "app/navigation/navigation_service.h"
#include "router/app_redirect.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "shared/logging/log.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

using namespace tervane;
using app::Router;

namespace {

// A guest passes canAccess just as an authenticated user does; the two differ through isGuest in
// makeRouter.
enum class Session { unauthorized, guest, authenticated };

bool canAccess(Session session)
{
    return session != Session::unauthorized;
}

const char *sessionName(Session session)
{
    switch (session) {
    case Session::unauthorized:
        return "unauthorized";
    case Session::guest:
        return "guest";
    case Session::authenticated:
        break;
    }
    return "authenticated";
}

// The program's route table on the desktop, with a session the test sets.
class RouterTest : public ::testing::Test {
protected:
    // The logger is reached statically, so the setting would outlast the test if TearDown did not
    // restore it. Error entries log a warning, and some tests here provoke them on purpose.
    void SetUp() override { shared::Log::logger().setConsoleOutput(false); }
    void TearDown() override { shared::Log::logger().setConsoleOutput(true); }

    // Both callbacks capture the fixture and read session when they are called, not when the
    // router is made, so the router must not outlive the test. isDesktop goes to both the table
    // and the router: it affects which routes exist and whether transitions animate.
    [[nodiscard]] std::unique_ptr<Router> makeRouter(bool isDesktop = true)
    {
        app::RouteContext context;
        context.isDesktop = isDesktop;
        context.isGuest = [this] { return session == Session::guest; };
        Router::Options options;
        options.redirect = [this](const QString &path) { return app::appRedirect(path, canAccess(session)); };
        options.errorPage = app::pages::routeError;
        options.isDesktop = isDesktop;
        return std::make_unique<Router>(app::appRoutes(context), options);
    }

    [[nodiscard]] static QStringList paths(const Router &router)
    {
        QStringList result;
        for (const auto &entry : router.entries())
            result << entry.path;
        return result;
    }

    // Starts signed in, so a test that does not deal with sessions is not redirected to "/splash".
    Session session = Session::authenticated;
};

} // namespace

TEST(AppRedirectTest, OpenPathsAndSessionStates)
{
    struct Case {
        const char *path;
        bool open; // proceeds without a session
    };
    // The rows probe a case-sensitive prefix test at the start of the text: "/splashscreen" is
    // open because it begins with "/splash", while "/Login" and "/x/login" are not. "/" and the
    // empty path need a session too.
    const Case cases[] = {
        {"/splash", true},
        {"/login", true},
        {"/registration", true},
        {"/recovery_password", true},
        {"/enter_code", true},
        {"/privacy_policy", true},
        {"/notificationPermission", true},
        {"/force_update", true},
        {"/no-internet", true},
        {"/information", true},
        // The test is a prefix test on the text.
        {"/information?x=1", true},
        {"/login/anything", true},
        {"/splashscreen", true},
        {"/home", false},
        {"/home_desktop", false},
        {"/my_proxy/filter", false},
        {"/my_proxy/about_proxy/result_check_proxy", false},
        {"/balance/payment/paymentMethods/web_payment", false},
        {"/settings", false},
        {"/", false},
        {"", false},
        {"/Login", false},
        {"/x/login", false},
    };
    for (const Session session : {Session::unauthorized, Session::guest, Session::authenticated}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(sessionName(session)) + " " + c.path);
            const auto target = app::appRedirect(QString::fromUtf8(c.path), canAccess(session));
            // An open path has to answer nothing at all. An answer equal to the path would fail
            // here, although Router would accept it as settled.
            if (c.open || canAccess(session))
                EXPECT_EQ(target, std::nullopt);
            else
                EXPECT_EQ(target, QStringLiteral("/splash"));
        }
    }
}

TEST_F(RouterTest, EveryPathFindsItsRouteAndShells)
{
    struct Case {
        const char *path;
        QStringList shells; // of the page shown for the path
        qsizetype pages;    // the route chain's pages
    };
    const QStringList main{QStringLiteral("main")};
    const QStringList tabs{QStringLiteral("main"), QStringLiteral("mainTab")};
    // A parent route counts as a page but a shell does not: "/operations/payment/paymentMethods"
    // lies in one shell and gives 3 pages, while "/login" lies in two shells and gives 1.
    const Case cases[] = {
        {"/login", {QStringLiteral("auth"), QStringLiteral("authFlow")}, 1},
        {"/registration", {QStringLiteral("auth"), QStringLiteral("authFlow")}, 1},
        {"/recovery_password", {QStringLiteral("auth"), QStringLiteral("authFlow")}, 1},
        {"/enter_code", {QStringLiteral("auth"), QStringLiteral("authFlow")}, 1},
        // Two routes share "/information"; the sign-in shell's comes first.
        {"/information", {QStringLiteral("auth")}, 1},
        {"/splash", {QStringLiteral("splash")}, 1},
        {"/privacy_policy", {QStringLiteral("splash"), QStringLiteral("permission")}, 1},
        {"/notificationPermission", {QStringLiteral("splash"), QStringLiteral("permission")}, 1},
        {"/force_update", {}, 1},
        {"/no-internet", {}, 1},
        {"/home", tabs, 1},
        {"/subsriptions", tabs, 1},
        {"/orders", tabs, 1},
        {"/settings", tabs, 1},
        {"/jivo_chat", tabs, 1},
        {"/home_desktop", main, 1},
        {"/orders_desktop", main, 1},
        {"/accept_ip", main, 1},
        {"/account", main, 1},
        {"/account/change_password", main, 2},
        {"/check_speed", main, 1},
        {"/check_speed/filter", main, 2},
        {"/check_speed/result_check_speed", main, 2},
        {"/check_proxy/result_check_proxy", main, 2},
        {"/type_proxy", main, 1},
        {"/notifications", main, 1},
        {"/tags", main, 1},
        {"/faq", main, 1},
        {"/faq/feedback", main, 2},
        {"/feedback", main, 1},
        {"/language", main, 1},
        {"/logs", main, 1},
        {"/partner_program", main, 1},
        {"/operations", main, 1},
        {"/operations/payment/paymentMethods", main, 3},
        {"/balance/payment", main, 2},
        // The payment page shows on the root navigator, above every shell.
        {"/balance/payment/paymentMethods/web_payment", {}, 4},
        {"/countries", main, 1},
        {"/create_order", main, 1},
        {"/create_order/countries", main, 2},
        {"/create_order/balance/payment", main, 3},
        {"/my_proxy", main, 1},
        {"/my_proxy/filter", main, 2},
        {"/my_proxy/action", main, 2},
        {"/my_proxy/about_proxy", main, 2},
        {"/my_proxy/about_proxy/result_check_proxy", main, 3},
        {"/my_proxy/notes", main, 2},
        {"/my_proxy/local_proxy_form", main, 2},
    };
    // One router serves all rows; go replaces the stack, so each count belongs to its own row.
    auto router = makeRouter();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        router->go(QString::fromUtf8(c.path));
        ASSERT_EQ(router->entries().size(), c.pages);
        const auto &top = router->entries().last();
        EXPECT_EQ(top.path, QString::fromUtf8(c.path));
        EXPECT_EQ(top.shells, c.shells);
        // An error entry also keeps the requested path, has no shells and counts as one page, so a
        // row such as "/force_update" would pass the checks above even if no route matched.
        EXPECT_NE(top.page, app::pages::routeError);
    }
}

TEST_F(RouterTest, UnknownPathsShowTheErrorPage)
{
    auto router = makeRouter();
    // Some of these end in a segment that exists elsewhere: "filter" lies under "/my_proxy" and
    // "/check_speed" but not under "/home" or at the top level. Matching the last segment alone
    // would be caught here.
    for (const char *path : {"/nowhere", "/home/filter", "/filter", "/countries/x", "/result_check_proxy"}) {
        SCOPED_TRACE(path);
        router->go(QString::fromUtf8(path));
        ASSERT_EQ(router->entries().size(), 1);
        EXPECT_EQ(router->entries().last().page, app::pages::routeError);
        EXPECT_EQ(router->location(), QString::fromUtf8(path));
    }
}

TEST_F(RouterTest, DesktopCountriesExistOnlyOnTheDesktop)
{
    // Both paths match in the desktop table above; the phone table lacks the top-level route but
    // has the nested one.
    auto phone = makeRouter(false);
    phone->go(QStringLiteral("/countries"));
    EXPECT_EQ(phone->entries().last().page, app::pages::routeError);
    phone->go(QStringLiteral("/create_order/countries"));
    EXPECT_NE(phone->entries().last().page, app::pages::routeError);
}

TEST_F(RouterTest, TheRedirectRunsBeforeEveryNavigation)
{
    session = Session::unauthorized;
    auto router = makeRouter();
    router->go(QStringLiteral("/home"));
    // This takes two rounds: "/home" is turned into "/splash", which is open and so ends the
    // redirect.
    EXPECT_EQ(router->location(), QStringLiteral("/splash"));
    router->push(QStringLiteral("/information"), QVariantMap{{QStringLiteral("title"), QStringLiteral("Terms")}});
    EXPECT_EQ(paths(*router), (QStringList{QStringLiteral("/splash"), QStringLiteral("/information")}));
    EXPECT_EQ(router->entries().last().extra.toMap().value(QStringLiteral("title")), QStringLiteral("Terms"));
    // The new page is redirected as well. It replaces "/information", so the stack now holds
    // "/splash" twice.
    router->pushReplacement(QStringLiteral("/my_proxy"));
    EXPECT_EQ(router->location(), QStringLiteral("/splash"));
    router->go(QStringLiteral("/login"));
    EXPECT_EQ(router->location(), QStringLiteral("/login"));

    // The same router sees the new session at its next navigation, without being rebuilt.
    session = Session::guest;
    router->go(QStringLiteral("/home"));
    EXPECT_EQ(router->location(), QStringLiteral("/home"));
    session = Session::authenticated;
    router->go(QStringLiteral("/login"));
    EXPECT_EQ(router->location(), QStringLiteral("/login")) << "nothing sends a signed-in user away from sign-in";
}

TEST_F(RouterTest, ARedirectThatGoesRoundShowsTheErrorPage)
{
    Router::Options options;
    // Each path points to the other, so no round settles. With the default limit of 5, "/a" and
    // "/b" alternate for six calls before the router gives up.
    options.redirect = [](const QString &path) {
        return path == u"/a" ? std::optional<QString>(QStringLiteral("/b")) : std::optional<QString>(QStringLiteral("/a"));
    };
    options.errorPage = app::pages::routeError;
    // Both paths have routes, so the error page here comes from the redirect limit and not from a
    // failed match.
    Router router({app::route(QStringLiteral("/a"), app::pages::placeholder),
                   app::route(QStringLiteral("/b"), app::pages::placeholder)},
                  options);
    router.go(QStringLiteral("/a"));
    EXPECT_EQ(router.entries().last().page, app::pages::routeError);
}

TEST_F(RouterTest, StackOperations)
{
    auto router = makeRouter();
    router->go(QStringLiteral("/home"));
    router->push(QStringLiteral("/my_proxy"));
    // This adds the last page of the chain alone; "/my_proxy" is below it because of the push
    // before.
    router->push(QStringLiteral("/my_proxy/about_proxy"));
    EXPECT_EQ(paths(*router), (QStringList{QStringLiteral("/home"), QStringLiteral("/my_proxy"),
                                           QStringLiteral("/my_proxy/about_proxy")}));
    router->pushReplacement(QStringLiteral("/my_proxy/notes"));
    EXPECT_EQ(router->location(), QStringLiteral("/my_proxy/notes"));
    EXPECT_EQ(router->entries().size(), 3);
    // Three entries allow two pops; the third call finds "/home" alone and leaves it in place.
    EXPECT_TRUE(router->pop());
    EXPECT_TRUE(router->pop());
    EXPECT_FALSE(router->pop()) << "the last page stays";
    EXPECT_EQ(router->location(), QStringLiteral("/home"));
    EXPECT_FALSE(router->canPop());
}

TEST_F(RouterTest, GoKeepsThePagesItShares)
{
    auto router = makeRouter();
    router->go(QStringLiteral("/my_proxy"));
    // The id tells one shown page from another. It carries over while go finds the same path,
    // extra and page at that depth.
    const int listId = router->entries().first().id;
    router->go(QStringLiteral("/my_proxy/filter"));
    ASSERT_EQ(router->entries().size(), 2);
    EXPECT_EQ(router->entries().first().id, listId) << "the list under the filter is the same page";
    router->go(QStringLiteral("/my_proxy/filter"));
    EXPECT_EQ(router->entries().first().id, listId);
    router->go(QStringLiteral("/home"));
    // The path already differs at depth 0, so no id carries over.
    EXPECT_NE(router->entries().first().id, listId);
}

TEST_F(RouterTest, PagesAreGroupedByShellWithStableKeys)
{
    auto router = makeRouter();
    router->go(QStringLiteral("/home_desktop"));
    auto pages = router->pages();
    ASSERT_EQ(pages.size(), 1);
    const auto mainShell = pages[0].toMap();
    EXPECT_EQ(mainShell.value(QStringLiteral("type")), QStringLiteral("shell"));
    EXPECT_EQ(mainShell.value(QStringLiteral("shell")), QStringLiteral("main"));
    EXPECT_EQ(mainShell.value(QStringLiteral("page")), app::pages::mainShell);
    // The key is made of the shell's id and its run number, here "shell:main#0", so it does not
    // depend on which page is inside.
    const QString mainKey = mainShell.value(QStringLiteral("key")).toString();

    // Moving inside the main shell keeps the shell (and its stores); the pages inside change.
    router->go(QStringLiteral("/home"));
    router->push(QStringLiteral("/account"));
    // The shells are now [main, mainTab] for "/home" and [main] for "/account". They share main at
    // depth 0, which gives one group; at depth 1 the first entry still has a shell, while the
    // second is a plain page.
    pages = router->pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].toMap().value(QStringLiteral("key")), mainKey);
    const auto inside = pages[0].toMap().value(QStringLiteral("pages")).toList();
    ASSERT_EQ(inside.size(), 2);
    EXPECT_EQ(inside[0].toMap().value(QStringLiteral("shell")), QStringLiteral("mainTab"));
    EXPECT_EQ(inside[1].toMap().value(QStringLiteral("type")), QStringLiteral("page"));

    // Leaving for the sign-in screens replaces the main shell.
    router->go(QStringLiteral("/login"));
    pages = router->pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].toMap().value(QStringLiteral("shell")), QStringLiteral("auth"));

    // A page pushed from another shell shows above it in its own shell.
    router->go(QStringLiteral("/privacy_policy"));
    router->push(QStringLiteral("/information"));
    // The outermost shells, splash and auth, differ, so a second top-level group starts instead of
    // one nested in the first.
    pages = router->pages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].toMap().value(QStringLiteral("shell")), QStringLiteral("splash"));
    EXPECT_EQ(pages[1].toMap().value(QStringLiteral("shell")), QStringLiteral("auth"));
}

TEST_F(RouterTest, TransitionsAnimateOnPhonesOnly)
{
    session = Session::guest;
    struct Case {
        const char *path;
        const char *phone;
    };
    // These are the transitions of the pages themselves. "/login" is "instant" as a page even for
    // a guest on a phone, though the shell around it slides, as the end of this test shows.
    const Case cases[] = {{"/home", "fade"},      {"/splash", "fade"},          {"/account", "slide"},
                          {"/home_desktop", "instant"}, {"/login", "instant"}, {"/no-internet", "fade"}};
    auto phone = makeRouter(false);
    auto desktop = makeRouter(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        phone->go(QString::fromUtf8(c.path));
        desktop->go(QString::fromUtf8(c.path));
        EXPECT_EQ(phone->entries().last().transition, QString::fromUtf8(c.phone));
        EXPECT_EQ(desktop->entries().last().transition, QStringLiteral("instant"));
    }
    // The sign-in shell slides in for a guest on a phone, and appears at once for anyone else.
    phone->go(QStringLiteral("/login"));
    // An entry's transition is fixed during navigation, but pages works out the shell's kind on
    // each call, so the session has to be set before pages is read.
    EXPECT_EQ(phone->pages()[0].toMap().value(QStringLiteral("transition")), QStringLiteral("slide"));
    session = Session::unauthorized;
    phone->go(QStringLiteral("/login"));
    EXPECT_EQ(phone->pages()[0].toMap().value(QStringLiteral("transition")), QStringLiteral("instant"));
}

TEST(RouterInitialLocationTest, TheDefaultRouteStartsOnTheSplash)
{
    EXPECT_EQ(Router::initialLocation(QStringLiteral("/")), QStringLiteral("/splash"));
    EXPECT_EQ(Router::initialLocation(QString()), QStringLiteral("/splash"));
    // A default route other than "/" passes through unchanged.
    EXPECT_EQ(Router::initialLocation(QStringLiteral("/login")), QStringLiteral("/login"));
}

TEST(NestedLocationTest, PrefixIsRemovedWhereverItOccurs)
{
    struct Case {
        const char *context;
        const char *path;
        const char *prefix;
        const char *expected;
    };
    // Both "/home" parts of "/home/home" go, which leaves "/x". A context without the prefix stays
    // whole, as in "/my_proxy/about_proxy".
    const Case cases[] = {
        {"/home", "/my_proxy", "/home", "/my_proxy"},
        {"/my_proxy", "/about_proxy", "/home", "/my_proxy/about_proxy"},
        {"/my_proxy", "/filter", "/home", "/my_proxy/filter"},
        // A prefix that does not occur: the two joined as they are.
        {"/my_proxy", "/notes", "/settings", "/my_proxy/notes"},
        {"/home/home", "/x", "/home", "/x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(app::NavigationService::nestedLocation(QString::fromUtf8(c.context), QString::fromUtf8(c.path),
                                                         QString::fromUtf8(c.prefix)),
                  QString::fromUtf8(c.expected));
    }
}
