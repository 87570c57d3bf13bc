#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/tests/program_world_test.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/navigation/overlay_model.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/billing_hook.h"
#include "app/shell/root_view.h"
#include "app/shell/shell_scope.h"
#include "app/shell/shell_stores.h"
#include "di/app_initializer.h"
#include "di/shell_providers.h"
#include "router/app_redirect.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "router/screen_table.h"
#include "shared/l10n/localization.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/support/run_task.h"

#include <QQmlComponent>

#include <gtest/gtest.h>

#include <memory>

namespace tervane::testing {

// The program's shells over its own container (ProgramWorldTest): the router and the root view
// with its root shell as the program's start makes them, and after signIn() (or enterAsGuest())
// the main shell with the session's data loaded. Views then get the very stores the program's
// pages read.
class ProgramShellsTest : public ProgramWorldTest {
protected:
    void openShells(const std::function<void(FakeWebApi &)> &serverSetUp = {}, bool isDesktop = true)
    {
        ASSERT_NO_FATAL_FAILURE(openWorld(serverSetUp));
        runTask(app::AppInitializer(locator, navigation, *clock).init());
        const auto session = locator.get<app::SessionService>();
        app::RouteContext context;
        context.isDesktop = isDesktop;
        context.isGuest = [session] { return session->isGuest(); };
        context.billing = locator.get<app::BillingHook>().get();
        app::Router::Options options;
        options.redirect = [session](const QString &path) {
            return app::appRedirect(path, session->canAccessMainFlow());
        };
        options.errorPage = app::pages::routeError;
        options.isDesktop = isDesktop;
        router = std::make_unique<app::Router>(app::appRoutes(context), options);
        navigation.setRouter(router.get());

        app::ShellWiring wiring;
        wiring.locator = &locator;
        wiring.navigation = &navigation;
        wiring.panel = &panel;
        wiring.router = router.get();
        wiring.clock = clock.get();
        wiring.isPhone = !isDesktop;
        registry = app::makeShellProviders(wiring);

        app::RootView::Parts parts;
        parts.router = router.get();
        parts.navigation = &navigation;
        parts.panel = &panel;
        parts.session = session.get();
        parts.localization = locator.get<shared::LocalizationService>().get();
        parts.billing = locator.get<app::BillingHook>().get();
        parts.providers = registry;
        parts.screens = app::appScreens();
        parts.isDesktop = isDesktop;
        rootView = std::make_unique<app::RootView>(std::move(parts));
    }

    // Signs the sample account in and opens the main shell, whose session start loads the
    // account's proxies and settings.
    void signIn(const QString &email = QString::fromLatin1(FakeApiState::sampleEmail),
                const QString &password = QString::fromLatin1(FakeApiState::samplePassword))
    {
        ASSERT_TRUE(finish(locator.get<app::AuthService>()->requestLogin(email, password, {})))
            << errors.join(u'\n').toStdString();
        finish(locator.get<app::SessionService>()->setAuthenticated());
        ASSERT_NO_FATAL_FAILURE(openMainShell());
    }

    // Both at once: the desktop program with the sample account signed in, its server data
    // changed first by `serverSetUp`, then at `location` when one is given.
    void openSignedIn(const std::function<void(FakeWebApi &)> &serverSetUp = {}, const QString &location = {})
    {
        ASSERT_NO_FATAL_FAILURE(openShells(serverSetUp));
        ASSERT_NO_FATAL_FAILURE(signIn());
        if (!location.isEmpty())
            router->go(location);
    }

    void enterAsGuest()
    {
        finish(locator.get<app::SessionService>()->enterGuestMode());
        ASSERT_NO_FATAL_FAILURE(openMainShell());
    }

    // The main shell as the window builds it; its session start's loads began with it, and each
    // clears its flag when it ends.
    void openMainShell()
    {
        main = std::make_unique<app::ShellScope>(app::shells::main, registry, rootView->scope());
        const auto proxies = locator.get<app::ProxyService>();
        const auto orders = locator.get<app::OrdersService>();
        const auto settings = locator.get<app::SettingsService>();
        // A guest's session loads no orders.
        const bool loadsOrders = !locator.get<app::SessionService>()->isGuest();
        ASSERT_TRUE(settleUntil([&] {
            return !proxies->isInitProxy() && !(loadsOrders && orders->isInitOrder()) && !settings->isInitUser();
        }));
    }

    // Ends the shells (newest first) and the world; views over their stores must be gone first.
    void closeShells()
    {
        main.reset();
        rootView.reset();
        processPostedEvents();
        closeWorld();
        if (router)
            navigation.setRouter(nullptr);
        router.reset();
    }

    // The stores of the innermost shell open.
    [[nodiscard]] app::ShellStores &stores() { return *(main ? main.get() : rootView->scope())->stores(); }

    // Runs the program (its requests to the fake web API, the fake clock's waits) until the
    // predicate holds; false if it never does.
    bool settleUntil(const std::function<bool()> &done) { return drive(*clock, done); }

    // The newest sheet or dialog: its initial properties, or nothing when none is open.
    [[nodiscard]] QVariantMap topOverlayProperties()
    {
        app::OverlayModel &overlays = *navigation.overlays();
        if (overlays.count() == 0)
            return {};
        return overlays.data(overlays.index(overlays.count() - 1), app::OverlayModel::PropertiesRole).toMap();
    }

    // Builds the newest sheet or dialog the screens asked the navigation for, as the overlay layer
    // does; the caller owns it. Null, with the test failed, when none is open or it does not build.
    template<typename Overlay = QObject>
    [[nodiscard]] std::unique_ptr<Overlay> createTopOverlay()
    {
        app::OverlayModel &overlays = *navigation.overlays();
        EXPECT_GT(overlays.count(), 0) << "no sheet or dialog is open";
        if (overlays.count() == 0)
            return nullptr;
        auto *component = overlays.data(overlays.index(overlays.count() - 1), app::OverlayModel::ComponentRole)
                              .value<QQmlComponent *>();
        EXPECT_NE(component, nullptr);
        if (!component)
            return nullptr;
        std::unique_ptr<QObject> created(
            component->createWithInitialProperties(topOverlayProperties(), component->creationContext()));
        EXPECT_NE(created, nullptr) << component->errorString().toStdString();
        if (!qobject_cast<Overlay *>(created.get())) {
            ADD_FAILURE() << "the overlay is not a " << Overlay::staticMetaObject.className();
            return nullptr;
        }
        return std::unique_ptr<Overlay>(qobject_cast<Overlay *>(created.release()));
    }

    // Runs the event loop, without moving the fake clock, until the condition holds: for the
    // server's answers to a tap.
    [[nodiscard]] bool answered(const std::function<bool()> &condition)
    {
        return drive(*clock, condition, Clocked::no);
    }

    app::PanelNavigator panel;
    std::shared_ptr<app::ShellProviderRegistry> registry;
    std::unique_ptr<app::RootView> rootView;
    std::unique_ptr<app::ShellScope> main;
};

} // namespace tervane::testing
