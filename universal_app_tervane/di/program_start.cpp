#include "di/program_start.h"

#include "app/bootstrap.h"
#include "app/error_hooks.h"
#include "app/logic/locale/locale_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "di/app_initializer.h"
#include "di/program_parts.h"
#include "di/application_shell.h"
#include "app/shell/preferences_notice.h"
#include "app/tervane_application.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "shared/async/clock.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "shared/preferences/preferences_helper.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"

#include "build_settings.h"

namespace tervane::app {

namespace {

QCoro::Task<> openStore(data::PlatformPreferences *preferences)
{
    co_await preferences->open();
}

// The platform's key-value store in the user's configuration folder; the data package's list
// registers the store it opens.
QCoro::Task<> openPreferences(std::shared_ptr<data::PlatformPreferences> preferences)
{
    // A plain pointer (the parameter keeps the store alive): g++ 12 destroys a lambda temporary
    // of a co_await twice, which an owning capture would not survive.
    const auto open = [store = preferences.get()] { return openStore(store); };
    co_await shared::PreferencesHelper::init(open);
    co_await shared::PreferencesHelper::initRegistrationForm(open);
}

} // namespace

void ProgramStart::prepareEnvironment()
{
    // The scene graph sizes its texture atlas from the window (2048 x 1024 for a usual one) and
    // allocates it whole on first use, while at rest it holds only a few small canvas pictures:
    // a smaller atlas leaves about 7 MB of texture memory unused.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
}

ProgramStart::ProgramStart(TervaneApplication &application, shared::ServiceLocator &locator,
                           const ProgramOptions &options)
    : _application(application)
    , _platform(options)
    , _locator(locator)
    // The default folder, found when the store opens: it follows the application's name.
    , _preferences(std::make_shared<data::PlatformPreferences>())
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    // The name is also the windows' class on X11; the desktop-file name is the app id Wayland
    // desktops read. The dock matches the window to the program's desktop entry by either.
    QCoreApplication::setApplicationName(QString::fromUtf8(build::windowClass));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::appId));
    _clock = std::make_unique<shared::SystemClock>();
    _navigation = std::make_unique<NavigationService>(*_clock);
    _panel = std::make_unique<PanelNavigator>();
    // The core client of this platform. It lives to the end of the process: no gRPC teardown runs
    // during static destruction, where the program's container ends.
    const auto platform = std::make_shared<tessel::singbox::SingboxDesktop>();
    static const auto *const keptToTheEnd = new std::shared_ptr<tessel::singbox::SingboxDesktop>(platform);
    (void)keptToTheEnd;
    // The one navigation service: the container's objects and the router's shells share it.
    registerProgramParts(_locator, ProgramSeams{.navigation = _navigation.get(),
                                                .clock = _clock.get(),
                                                .platform = _platform,
                                                .corePlatform = platform,
                                                .preferences = _preferences});
    _engine = std::make_unique<QQmlApplicationEngine>();
}

ProgramStart::~ProgramStart()
{
    qDeleteAll(_engine->rootObjects());
    _shell.reset();
}

void ProgramStart::start(std::function<void()> shown, std::function<void(std::exception_ptr)> failed)
{
    auto &navigation = *_navigation;
    auto &locator = _locator;
    StartupSteps steps;
    steps.installToolkitHook = [this] { ErrorHooks::installToolkitHook(*_engine); };
    steps.openPreferences = [preferences = _preferences] { return openPreferences(preferences); };
    steps.initializeApp = [this, &locator, &navigation]() -> QCoro::Task<> {
        AppInitializer initializer(locator, navigation, *_clock, _platform);
        co_await initializer.init();
    };
    steps.fetchLocalization = [&locator] { return locator.get<LocaleService>()->fetchLocalization(); };
    steps.attachRouter = [this, &locator, &navigation] {
        ApplicationShell::Options options;
        options.locator = &locator;
        options.navigation = &navigation;
        options.panel = _panel.get();
        options.clock = _clock.get();
        options.application = &_application;
        options.isDesktop = _platform.isDesktop();
        _shell = std::make_unique<ApplicationShell>(options);
        _shell->attachRouter();
    };
    steps.showRootView = [this, &locator, &navigation, shown = std::move(shown)] {
        _shell->showRootView(*_engine);
        tellAboutDamagedPreferences(*locator.get<data::AppPreferences>(), navigation,
                                    locator.get<shared::LocalizationService>()->localizations());
        if (shown)
            shown();
    };
    steps.startupFailed = std::move(failed);
    bootstrap(std::move(steps));
}

} // namespace tervane::app
