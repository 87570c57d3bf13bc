/*
 * Joins the router, the store providers and the root view into a running application, with a
 * window or without one. Call attachRouter first: the root view is given the router, and both
 * showRootView and openHeadless navigate through it at the end. The services come from the
 * container, and the shell holds only pointers to the locator, the navigation service and the
 * panel, so those must outlive it. Views are taken down before the providers and the router they
 * use.
 */
#include "di/application_shell.h"

#include "app/design/design_system.h"
#include "app/shell/billing_hook.h"
#include "app/logic/session/session_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/root_view.h"
#include "router/app_redirect.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "di/shell_providers.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlError>

#include <algorithm>
#include <stdexcept>

namespace tervane::app {

// The screens are read from the _options member because the parameter has already been moved from,
// so _options must be declared before _screens.
ApplicationShell::ApplicationShell(Options options)
    : _options(std::move(options))
    , _screens(_options.screens ? *_options.screens : appScreens())
{
}

ApplicationShell::~ApplicationShell()
{
    // The views go before the stores and the router they show.
    _rootView.reset();
    // The router is detached only if the navigation service still holds this one; a router set by
    // another shell in the meantime stays in place.
    if (_options.navigation && _options.navigation->router() == _router.get())
        _options.navigation->setRouter(nullptr);
}

void ApplicationShell::attachRouter()
{
    // The locator and the navigation service must be set, as they are used unchecked; the panel
    // may be null.
    auto &locator = *_options.locator;
    const auto session = locator.get<SessionService>();
    const auto billing = locator.get<BillingHook>();
    RouteContext context;
    context.isDesktop = _options.isDesktop;
    // Passed as a function so that routes see the guest state at the time they ask, not the state
    // at start-up.
    context.isGuest = [session] { return session->isGuest(); };
    context.billing = billing.get();
    context.screens = _screens;

    Router::Options routerOptions;
    // Access is read from the session at each redirect, so a sign-in or sign-out affects the next
    // navigation without rebuilding the router.
    routerOptions.redirect = [session](const QString &path) { return appRedirect(path, session->canAccessMainFlow()); };
    routerOptions.errorPage = pages::routeError;
    routerOptions.isDesktop = _options.isDesktop;
    _router = std::make_unique<Router>(appRoutes(context), routerOptions);
    _options.navigation->setRouter(_router.get());
    if (_options.panel)
        _options.panel->setScreens(_screens);
}

void ApplicationShell::openRootView()
{
    auto &locator = *_options.locator;
    ShellWiring wiring;
    wiring.locator = &locator;
    wiring.navigation = _options.navigation;
    wiring.panel = _options.panel;
    wiring.router = _router.get();
    wiring.clock = _options.clock;
    wiring.isPhone = !_options.isDesktop;
    wiring.application = _options.application;
    // The shell keeps the providers as well as handing them to the view, so closeViews can let go
    // of them after the view is gone.
    _providers = makeShellProviders(wiring);

    RootView::Parts parts;
    parts.router = _router.get();
    parts.navigation = _options.navigation;
    parts.panel = _options.panel;
    parts.session = locator.get<SessionService>().get();
    parts.localization = locator.get<shared::LocalizationService>().get();
    parts.billing = locator.get<BillingHook>().get();
    parts.providers = _providers;
    parts.screens = _screens;
    parts.isDesktop = _options.isDesktop;
    _rootView = std::make_unique<RootView>(std::move(parts));
}

void ApplicationShell::showRootView(QQmlApplicationEngine &engine, const QString &initialLocation)
{
    // Without a screen no window can be made (the toolkit would abort): a failed start instead.
    if (QGuiApplication::primaryScreen() == nullptr)
        throw std::runtime_error("There is no screen to show the main window on");
    openRootView();
    auto &locator = *_options.locator;
    prepareEngine(engine, _options.isDesktop, locator.get<shared::LocalizationService>().get());
    // Initial properties apply only to a later load, so the root view has to be set before
    // Main.qml is loaded.
    engine.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(_rootView.get())}});
    const QUrl mainUrl(QStringLiteral("qrc:/Tervane/Main.qml"));
    QStringList loadErrors;
    const auto collect = QObject::connect(&engine, &QQmlEngine::warnings, [&loadErrors](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            loadErrors << error.toString();
    });
    engine.load(mainUrl);
    // The handler writes to a local list by reference, so it must be disconnected before this
    // function ends; later warnings are not collected.
    QObject::disconnect(collect);
    // A window that failed to load (a missing module, an import error) is a failed start: the
    // program must not run on without a window.
    const auto roots = engine.rootObjects();
    const bool loaded = std::any_of(roots.cbegin(), roots.cend(), [](const QObject *root) { return root != nullptr; });
    if (!loaded) {
        // With no warnings collected, the text reads "The main window could not be loaded from
        // qrc:/Tervane/Main.qml: no error given".
        throw std::runtime_error(QStringLiteral("The main window could not be loaded from %1: %2")
                                     .arg(mainUrl.toString(),
                                          loadErrors.isEmpty() ? QStringLiteral("no error given") : loadErrors.join(QStringLiteral("; ")))
                                     .toStdString());
    }
    // Navigation starts only once the window exists, so a failed load throws before any page is
    // opened.
    _router->go(Router::initialLocation(initialLocation));
}

void ApplicationShell::openHeadless(const QString &initialLocation)
{
    // Takes the same path as showRootView but without an engine, so it needs no screen.
    openRootView();
    _router->go(Router::initialLocation(initialLocation));
}

void ApplicationShell::closeViews()
{
    // The views go before the stores and the router they show.
    _rootView.reset();
    // The router is kept and stays attached to the navigation service until the shell is
    // destroyed.
    _providers.reset();
}

void ApplicationShell::prepareEngine(QQmlEngine &engine, bool isDesktop, shared::LocalizationService *localization)
{
    // Uses only its arguments, so an engine can be prepared before the router or the root view
    // exists.
    registerDesignSystem(engine, localization);
    setDesignSystemFormFactor(engine, isDesktop);
}

} // namespace tervane::app
