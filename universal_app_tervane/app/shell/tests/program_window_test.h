#pragma once

#include "app/logic/locale/locale_service.h"
#include "app/logic/proxy/tests/program_world_test.h"
#include "app/navigation/panel_navigator.h"
#include "data/network/http_client_builder.h"
#include "data/preferences/app_preferences.h"
#include "di/app_initializer.h"
#include "di/application_shell.h"
#include "di/request_handler_wiring.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "jivosdk_plugin/tests/scripted_method_channel.h"
#include "qml/program_qml_plugins.h"
#include "resources/app_platform_config.h"
#include "router/router.h"
#include "shared/l10n/localization.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tervane::testing {

// The program's whole window over its own container (ProgramWorldTest): the program's start
// registers its parts over the world's seams, `initProgram` runs its initializer, and `showWindow`
// takes the last start-up steps as the program does (the stored language, the router, the root
// view loaded into the engine). The services report failed requests as the program does, with
// their snack-bar texts also kept in `errors`. Any QML warning lands in `warnings`.
class ProgramWindowTest : public ProgramWorldTest {
protected:
    // The layout this test program was started for: its phone run passes the test entry's
    // --test-form-factor=phone, as the program's own test start would.
    const app::AppPlatformConfig platform{app::ProgramOptions::fromArguments(QCoreApplication::arguments())};

    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void openWindowWorld(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        ASSERT_NO_FATAL_FAILURE(openWorld(serverSetUp));
        reportAsTheProgramDoes();
        useScriptedChat();
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const auto &error : list)
                warnings << error.toString();
        });
        engine.setOutputWarningsToStandardError(false);
    }

    // The program's own reporting of failed requests (snack bars on the navigation, the end of
    // a session after a refused re-login), on the world's clock, with the snack bars kept.
    void reportAsTheProgramDoes()
    {
        reporting = app::programRequestHandlerDependencies(locator, navigation, *clock);
        // Asked before the initializer has registered the localisation, it answers the defaults.
        reporting.localizations = [this] {
            const auto service = locator.tryGet<shared::LocalizationService>();
            return service ? service->localizations() : shared::AppLocalizations();
        };
        reporting.showErrorSnackBar = [this, show = reporting.showErrorSnackBar](const QString &text, int seconds) {
            errors << text;
            show(text, seconds);
        };
    }

    // The chat kit's native side is outside the program; here it answers every call, as on a
    // phone (the desktop has none).
    void useScriptedChat()
    {
        locator.unregister<jivosdk::JivoPlugin>();
        locator.registerSingleton(jivosdk::JivoPlugin::overPlatformChannel(chat));
    }

    // The initializer fills the container, as the program's start runs it for this platform.
    void initProgram() { runTask(app::AppInitializer(locator, navigation, *clock, platform).init()); }

    [[nodiscard]] std::shared_ptr<data::AppPreferences> appPreferences() { return locator.get<data::AppPreferences>(); }

    // The last start-up steps: the stored language, the router and the root view on `location`.
    // `screens` replaces the program's screens on the routes.
    QQuickWindow *showWindow(const QString &location, std::optional<app::ScreenTable> screens = {})
    {
        runTask(locator.get<app::LocaleService>()->fetchLocalization());
        app::ApplicationShell::Options options;
        options.locator = &locator;
        options.navigation = &navigation;
        options.panel = &panel;
        options.clock = clock.get();
        options.isDesktop = platform.isDesktop();
        options.screens = std::move(screens);
        shell = std::make_unique<app::ApplicationShell>(options);
        shell->attachRouter();
        shell->showRootView(engine, location);
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        if (!window)
            ADD_FAILURE() << "The root window did not load:\n" << warnings.join(u'\n').toStdString();
        return window;
    }

    // The window and the shell with its stores go; the container stays.
    void closeWindow()
    {
        qDeleteAll(engine.rootObjects());
        window = nullptr;
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Ends the window and the world. Requests in flight fail as cancelled first; what their
    // coroutines do next (a retry pause, the core's waits for the daemon) runs out on the fake
    // clock once the stores are gone, so no coroutine outlives the container.
    void closeWindowWorld()
    {
        api.stop();
        if (const auto clients = locator.tryGet<data::HttpClientBuilder>())
            clients->closeClients();
        QCoreApplication::processEvents();
        closeWindow();
        EXPECT_TRUE(clock->runOut());
        QCoreApplication::processEvents();
        closeWorld();
    }

    [[nodiscard]] QString location() const { return shell->router()->location(); }

    // Runs the event loop, without moving the fake clock, until the condition holds: for the
    // server's answers. False if it never does.
    [[nodiscard]] bool answered(const std::function<bool()> &condition)
    {
        return drive(*clock, condition, Clocked::no);
    }

    std::shared_ptr<jivosdk::testing::ScriptedMethodChannel> chat =
        std::make_shared<jivosdk::testing::ScriptedMethodChannel>();
    app::PanelNavigator panel;
    QQmlApplicationEngine engine;
    std::unique_ptr<app::ApplicationShell> shell;
    QQuickWindow *window = nullptr;
    QStringList warnings;
};

} // namespace tervane::testing
