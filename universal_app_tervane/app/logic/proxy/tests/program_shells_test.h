#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/tests/program_world_test.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/navigation/overlay_model.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/shell_scope.h"
#include "app/shell/shell_stores.h"
#include "di/app_initializer.h"
#include "di/shell_providers.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/support/run_task.h"

#include <memory>

namespace tervane::testing {

// The program's shells over its own container: the initializer has run over the fake web API,
// the test daemon and the fake clock, the root shell is open and, after openShells(), the sample
// account is signed in with the main shell's session start done. Views are handed the stores the
// shells provide, so a screen sees what the program would show it.
class ProgramShellsTest : public ProgramWorldTest {
protected:
    // Starts the program with the route table's pages at `location`; `serverSetUp` as for openWorld.
    void openProgram(const std::function<void(FakeWebApi &)> &serverSetUp = {},
                     const QString &location = QStringLiteral("/home"))
    {
        ASSERT_NO_FATAL_FAILURE(openWorld(serverSetUp));
        app::RouteContext context;
        router = std::make_unique<app::Router>(app::appRoutes(context), app::Router::Options());
        navigation.setRouter(router.get());
        runTask(app::AppInitializer(locator, navigation, *clock).init());
        app::ShellWiring wiring;
        wiring.locator = &locator;
        wiring.navigation = &navigation;
        wiring.panel = &panel;
        wiring.router = router.get();
        wiring.clock = clock.get();
        registry = app::makeShellProviders(wiring);
        root = std::make_unique<app::ShellScope>(app::shells::root, registry);
        router->go(location);
    }

    // openProgram, then the sample account signs in and its main shell loads the account's data.
    void openShells(const std::function<void(FakeWebApi &)> &serverSetUp = {},
                    const QString &location = QStringLiteral("/home"))
    {
        ASSERT_NO_FATAL_FAILURE(openProgram(serverSetUp, location));
        ASSERT_TRUE(finish(locator.get<app::AuthService>()->requestLogin(
            QString::fromLatin1(FakeApiState::sampleEmail), QString::fromLatin1(FakeApiState::samplePassword), {})))
            << errors.join(u'\n').toStdString();
        finish(locator.get<app::SessionService>()->setAuthenticated());
        main = std::make_unique<app::ShellScope>(app::shells::main, registry, root.get());
        // The session start's loads began with the shell; each clears its flag when it ends.
        const auto proxies = locator.get<app::ProxyService>();
        const auto orders = locator.get<app::OrdersService>();
        const auto settings = locator.get<app::SettingsService>();
        ASSERT_TRUE(settleUntil(
            [&] { return !proxies->isInitProxy() && !orders->isInitOrder() && !settings->isInitUser(); }));
    }

    // The shells go before the world: their stores' dispose steps still reach the container.
    void closeShells()
    {
        main.reset();
        root.reset();
        processPostedEvents();
        if (router)
            closeWorld();
        router.reset();
    }

    // Runs the program (its requests to the fake web API, the fake clock's waits) until the
    // predicate holds; false if it never does.
    bool settleUntil(const std::function<bool()> &done) { return drive(*clock, done); }

    // What the main shell and the shells around it provide.
    [[nodiscard]] app::ShellStores &stores() { return *(main ? main : root)->stores(); }

    // The newest sheet or dialog: its initial properties, or nothing when none is open.
    [[nodiscard]] QVariantMap topOverlayProperties()
    {
        app::OverlayModel &overlays = *navigation.overlays();
        if (overlays.count() == 0)
            return {};
        return overlays.data(overlays.index(overlays.count() - 1), app::OverlayModel::PropertiesRole).toMap();
    }

    app::PanelNavigator panel;
    std::unique_ptr<app::Router> router;
    std::shared_ptr<app::ShellProviderRegistry> registry;
    std::unique_ptr<app::ShellScope> root;
    std::unique_ptr<app::ShellScope> main;
};

} // namespace tervane::testing
