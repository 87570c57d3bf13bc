// The route self-test's store check over the program's own container: every route's page has
// each store it reads from a shell around it, and a provider left out fails the check naming the
// store and the route.
#include "app/logic/auth/auth_store.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/splash/splash_store.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/shell/billing_hook.h"
#include "areas/route_store_check.h"
#include "di/shell_providers.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "shared/di/service_locator.h"
#include "testing/program/program_test.h"

#include <gtest/gtest.h>

using namespace tervane;

namespace {

class RouteStoresTest : public tervane::testing::ProgramTest {
protected:
    RouteStoresTest()
        : ProgramTest(Face::window)
    {
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openWorld());
        startProgram();
    }
    void TearDown() override { closeWorld(); }

    [[nodiscard]] app::ShellWiring wiring(bool isDesktop)
    {
        app::ShellWiring result;
        result.locator = &locator();
        result.navigation = &navigation();
        result.panel = &panel();
        result.clock = clock.get();
        result.isPhone = !isDesktop;
        return result;
    }

    [[nodiscard]] QList<app::RouteNode> routes(bool isDesktop, const app::ScreenTable &screens)
    {
        app::RouteContext context;
        context.isDesktop = isDesktop;
        context.isGuest = [] { return false; };
        context.billing = locator().get<app::BillingHook>().get();
        context.screens = screens;
        return app::appRoutes(context);
    }
};

// The program's providers with the one of `removed`'s class left out, wherever a shell has it.
std::shared_ptr<app::ShellProviderRegistry> without(const app::ShellProviderRegistry &program, const QString &removed)
{
    auto registry = std::make_shared<app::ShellProviderRegistry>();
    for (const QString &shell : {app::shells::root, app::shells::auth, app::shells::authFlow, app::shells::splash,
                                 app::shells::permission, app::shells::main, app::shells::mainTab}) {
        registry->setProviders(shell, [&program, shell, removed] {
            auto providers = program.providersFor(shell);
            providers.removeIf([&](const app::ShellProvider &provider) { return provider.name() == removed; });
            return providers;
        });
    }
    return registry;
}

TEST_F(RouteStoresTest, EveryRoutesPageHasItsStoresFromTheShellsAroundIt)
{
    const app::ScreenTable screens = app::appScreens();
    for (const bool isDesktop : {true, false}) {
        SCOPED_TRACE(isDesktop ? "desktop" : "phone");
        const auto providers = app::makeShellProviders(wiring(isDesktop));
        const QStringList missing = app::storesMissingFromShells(routes(isDesktop, screens), screens, *providers);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    }
}

TEST_F(RouteStoresTest, AProviderLeftOutFailsTheCheckNamingItsStoreAndTheRoute)
{
    struct Case {
        QString store;
        QString route; // one line of the check's answer names this route or panel
    };
    const Case cases[] = {
        // The main shell's settings store: a settings page and the side panel's hub.
        {QString::fromLatin1(app::SettingsStore::staticMetaObject.className()), QStringLiteral("/account")},
        {QString::fromLatin1(app::SettingsStore::staticMetaObject.className()), QStringLiteral("side panel settingsDesktop")},
        // A store only the settings area's own views read (through its SettingsAreaStores).
        {QString::fromLatin1(app::LocaleStore::staticMetaObject.className()), QStringLiteral("/language")},
        // A store billing's hook provides.
        {QString::fromLatin1(app::BalanceStore::staticMetaObject.className()), QStringLiteral("/balance/payment")},
        // The root shell's directory: the documents page of the sign-in and splash shells.
        {QString::fromLatin1(app::DirectoryStore::staticMetaObject.className()), QStringLiteral("/information")},
        // The sign-in and splash shells' own stores.
        {QString::fromLatin1(app::AuthStore::staticMetaObject.className()), QStringLiteral("/login")},
        {QString::fromLatin1(app::SplashStore::staticMetaObject.className()), QStringLiteral("/notificationPermission")},
        {QString::fromLatin1(app::TicketsStore::staticMetaObject.className()), QStringLiteral("side panel chatBar")},
    };
    const app::ScreenTable screens = app::appScreens();
    const auto program = app::makeShellProviders(wiring(true));
    const auto table = routes(true, screens);
    for (const Case &c : cases) {
        SCOPED_TRACE((c.store + u' ' + c.route).toStdString());
        const QStringList missing = app::storesMissingFromShells(table, screens, *without(*program, c.store));
        ASSERT_FALSE(missing.isEmpty()) << "the check sees the missing provider";
        const bool named = std::any_of(missing.cbegin(), missing.cend(), [&](const QString &line) {
            return line.startsWith(c.route + u':') && line.endsWith(u' ' + c.store);
        });
        EXPECT_TRUE(named) << missing.join(u'\n').toStdString();
        for (const QString &line : missing)
            EXPECT_TRUE(line.endsWith(u' ' + c.store)) << "only the left-out store is missing: " << line.toStdString();
    }
}

} // namespace
