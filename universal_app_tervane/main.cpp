// The process entry of the desktop client.
#include "app/bootstrap.h"
#include "app/error_hooks.h"
#include "app/logic/locale/locale_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/app_initializer.h"
#include "app/shell/application_shell.h"
#include "app/startup_failure_window.h"
#include "app/tervane_application.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "resources/app_platform_config.h"
#include "shared/async/clock.h"
#include "shared/di/service_locator.h"
#include "shared/preferences/preferences_helper.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"

#include <QQmlApplicationEngine>
#include <QTimer>
#include <QWindow>

#include "qml/program_qml_plugins.h"

using namespace tervane;

namespace {

// The platform's key-value store in the user's configuration folder; the data package's list
// registers this same instance.
QCoro::Task<> openPlatformPreferences()
{
    co_await data::PlatformPreferences::instance(data::AppPreferences::defaultDirectory());
}

} // namespace

int main(int argc, char **argv)
{
    app::TervaneApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    QCoreApplication::setApplicationName(QStringLiteral("tervane"));

    // The one navigation service: the container's objects and the router's shells share it.
    auto &navigation = app::navigationService();
    app::registerHooks(navigation);
    // The core client of this platform, initialised later by the VPN engine on first use.
    tessel::singbox::SingboxDesktop::registerWith();

    auto &locator = shared::ServiceLocator::instance();
    shared::SystemClock clock;
    QQmlApplicationEngine engine;
    std::unique_ptr<app::ApplicationShell> shell;

    app::StartupSteps steps;
    steps.installToolkitHook = [&engine] { app::ErrorHooks::installToolkitHook(engine); };
    steps.openPreferences = []() -> QCoro::Task<> {
        co_await shared::PreferencesHelper::init(false, openPlatformPreferences);
        co_await shared::PreferencesHelper::initRegistrationForm(false, openPlatformPreferences);
    };
    steps.initializeApp = [&locator, &navigation, &clock]() -> QCoro::Task<> {
        app::AppInitializer initializer(locator, navigation, clock);
        co_await initializer.init();
    };
    steps.fetchLocalization = [&locator] { return locator.get<app::LocaleService>()->fetchLocalization(); };
    steps.attachRouter = [&] {
        app::ApplicationShell::Options options;
        options.locator = &locator;
        options.navigation = &navigation;
        options.panel = &app::panelNavigator();
        options.clock = &clock;
        options.application = &application;
        options.isDesktop = app::AppPlatformConfig::isDesktop();
        shell = std::make_unique<app::ApplicationShell>(options);
        shell->attachRouter();
    };
    steps.showRootView = [&] {
        shell->showRootView(engine);
        // The start-up smoke test closes the window as a user would once it is shown.
        if (qEnvironmentVariableIsSet("TERVANE_TEST") && qEnvironmentVariableIsSet("TERVANE_CLOSE_AFTER_START")) {
            QTimer::singleShot(0, [] {
                for (auto *window : QGuiApplication::topLevelWindows())
                    window->close();
            });
        }
    };
    bool startupFailed = false;
    std::unique_ptr<app::StartupFailureWindow> failureWindow;
    steps.startupFailed = [&](std::exception_ptr) {
        startupFailed = true;
        failureWindow.reset(app::StartupFailureWindow::present());
        // The start-up tests close it as a user would once it is shown.
        if (failureWindow && qEnvironmentVariableIsSet("TERVANE_TEST")
            && qEnvironmentVariableIsSet("TERVANE_CLOSE_AFTER_START"))
            QTimer::singleShot(0, failureWindow.get(), [window = failureWindow.get()] { window->close(); });
    };
    app::bootstrap(std::move(steps));

    const int code = QCoreApplication::exec();
    // The window goes first, then the root view and the stores it shows.
    failureWindow.reset();
    qDeleteAll(engine.rootObjects());
    shell.reset();
    return startupFailed ? app::StartupFailureWindow::exitCode : code;
}
