#include "di/program.h"

#include "app/bootstrap.h"
#include "app/error_hooks.h"
#include "app/logic/locale/locale_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/preferences_notice.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "di/app_initializer.h"
#include "di/application_shell.h"
#include "di/program_parts.h"
#include "di/request_handler_wiring.h"
#include "shared/async/clock.h"
#include "shared/l10n/localization.h"
#include "shared/preferences/preferences_helper.h"

#include "build_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QThreadPool>

namespace tervane::app {

namespace {

QCoro::Task<> openStore(data::PlatformPreferences *preferences)
{
    co_await preferences->open();
}

} // namespace

void Program::prepareEnvironment()
{
    // The scene graph sizes its texture atlas from the window (2048 x 1024 for a usual one) and
    // allocates it whole on first use, while at rest it holds only a few small canvas pictures:
    // a smaller atlas leaves about 7 MB of texture memory unused.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    // Qt paints large pictures (the software scene graph, scaled pictures) with the global thread
    // pool, up to a thread per core, and an idle thread keeps its stack and its allocator heap for
    // 30 s. A start's bursts of painting come well within two seconds of each other: the threads
    // live through them and are given back soon after the window comes to rest.
    QThreadPool::globalInstance()->setExpiryTimeout(2000);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    // The name is also the windows' class on X11; the desktop-file name is the app id Wayland
    // desktops read. The dock matches the window to the program's desktop entry by either.
    QCoreApplication::setApplicationName(QString::fromUtf8(build::windowClass));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::appId));
}

Program::Program(ProgramSeams seams)
    : _seams(std::move(seams))
    , _navigation(std::make_unique<NavigationService>(*_seams.clock))
    , _panel(std::make_unique<PanelNavigator>())
{
    if (_seams.face == ProgramSeams::Face::window)
        _engine = std::make_unique<QQmlApplicationEngine>();
    registerParts();
}

Program::~Program()
{
    close();
}

// Step 1: what the initializer expects to find in the container, over the seams.
void Program::registerParts()
{
    auto reporting = programRequestHandlerDependencies(_locator, *_navigation, *_seams.clock);
    if (_seams.reporting)
        reporting = _seams.reporting(std::move(reporting));
    registerProgramParts(_locator, ProgramParts{.navigation = _navigation.get(),
                                                .clock = _seams.clock.get(),
                                                .corePlatform = _seams.corePlatform,
                                                .preferences = _seams.preferences,
                                                .reporting = std::move(reporting),
                                                .notificationPermission = _seams.notificationPermission});
}

// Steps 2 to 5 of the road, in the start-up sequence's order; `run` adds the shells after them.
StartupSteps Program::startSteps()
{
    StartupSteps steps;
    steps.installToolkitHook = [this] {
        if (_engine)
            ErrorHooks::installToolkitHook(*_engine);
    };
    steps.openPreferences = [this] { return openPreferences(); };
    steps.initializeApp = [this] { return fillContainerAndStartServices(); };
    steps.fetchLocalization = [this] { return _locator.get<LocaleService>()->fetchLocalization(); };
    steps.attachRouter = [this] { attachRouter(); };
    return steps;
}

QCoro::Task<> Program::start()
{
    co_await runMyApp(startSteps());
}

// The platform's key-value store in the user's configuration folder, loaded before anything reads
// it; the data package's list registers the store it opens.
QCoro::Task<> Program::openPreferences()
{
    // A plain pointer (the seams keep the store alive): g++ 12 destroys a lambda temporary of a
    // co_await twice, which an owning capture would not survive.
    const auto open = [store = _seams.preferences.get()] { return openStore(store); };
    co_await shared::PreferencesHelper::init(open);
    co_await shared::PreferencesHelper::initRegistrationForm(open);
}

QCoro::Task<> Program::fillContainerAndStartServices()
{
    AppInitializer initializer(_locator, *_navigation, *_seams.clock, _seams.platform);
    co_await initializer.fillContainer();
    if (_seams.containerFilled)
        _seams.containerFilled(_locator);
    co_await initializer.startServices();
}

void Program::attachRouter()
{
    ApplicationShell::Options options;
    options.locator = &_locator;
    options.navigation = _navigation.get();
    options.panel = _panel.get();
    options.clock = _seams.clock.get();
    options.application = _seams.application;
    options.isDesktop = _seams.platform.isDesktop();
    options.screens = _seams.screens;
    _shell = std::make_unique<ApplicationShell>(options);
    _shell->attachRouter();
}

void Program::openShells(const QString &initialLocation)
{
    if (_engine)
        _shell->showRootView(*_engine, initialLocation);
    else
        _shell->openHeadless(initialLocation);
}

void Program::close(const std::function<void()> &settle)
{
    if (_closed)
        return;
    _closed = true;
    if (_engine)
        qDeleteAll(_engine->rootObjects());
    if (_shell)
        _shell->closeViews();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (settle)
        settle();
    _shell.reset();
    _engine.reset();
    _locator.reset();
}

void Program::run(std::function<void()> shown, std::function<void(std::exception_ptr)> failed)
{
    auto steps = startSteps();
    steps.showRootView = [this, shown = std::move(shown)] {
        openShells();
        tellAboutDamagedPreferences(*_locator.get<data::AppPreferences>(), *_navigation,
                                    _locator.get<shared::LocalizationService>()->localizations());
        if (shown)
            shown();
    };
    steps.startupFailed = std::move(failed);
    bootstrap(std::move(steps));
}

void Program::prepareEngine(QQmlEngine &engine, bool isDesktop, shared::LocalizationService *localization)
{
    ApplicationShell::prepareEngine(engine, isDesktop, localization);
}

Router *Program::router() const
{
    return _shell ? _shell->router() : nullptr;
}

RootView *Program::rootView() const
{
    return _shell ? _shell->rootView() : nullptr;
}

std::shared_ptr<ShellProviderRegistry> Program::shellProviders() const
{
    return _shell ? _shell->providers() : nullptr;
}

} // namespace tervane::app
