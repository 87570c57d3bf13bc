#pragma once

#include "router/screen_table.h"

#include <QString>

#include <memory>
#include <optional>

class QGuiApplication;
class QQmlEngine;
class QQmlApplicationEngine;

namespace tervane::shared {
class Clock;
class LocalizationService;
class ServiceLocator;
} // namespace tervane::shared

namespace tervane::app {

class NavigationService;
class PanelNavigator;
class RootView;
class Router;
class ShellProviderRegistry;

// The program's last two steps (di/program.h), composed from the filled container: the router
// with its routes and redirect, handed to the navigation service (`start`), then the root view,
// loaded into the engine or opened without one (`openShells`).
class ApplicationShell {
public:
    struct Options {
        shared::ServiceLocator *locator = nullptr;
        NavigationService *navigation = nullptr;
        PanelNavigator *panel = nullptr;
        shared::Clock *clock = nullptr;
        // Lifecycle changes reach the main shell from here; none in tests.
        QGuiApplication *application = nullptr;
        bool isDesktop = true;
        // The screens on the routes; the program's own when not given.
        std::optional<ScreenTable> screens;
    };

    explicit ApplicationShell(Options options);
    ~ApplicationShell();

    // Makes the router and hands it to the navigation service.
    void attachRouter();
    // Builds the root view, loads the root window into the engine and opens the initial location.
    // Throws when the window does not load.
    void showRootView(QQmlApplicationEngine &engine, const QString &initialLocation = QStringLiteral("/"));
    // The root view and its shells without an engine (tests that drive the stores), then the
    // initial location.
    void openHeadless(const QString &initialLocation = QStringLiteral("/"));
    // The root view and the shells' providers go; the router stays.
    void closeViews();

    [[nodiscard]] Router *router() const { return _router.get(); }
    [[nodiscard]] RootView *rootView() const { return _rootView.get(); }
    [[nodiscard]] std::shared_ptr<ShellProviderRegistry> providers() const { return _providers; }

    // Makes an engine ready for the program's views: fonts, pictures, the controls' language
    // following the localisation, and the form factor.
    static void prepareEngine(QQmlEngine &engine, bool isDesktop, shared::LocalizationService *localization);

private:
    // The shells' providers and the root view over them.
    void openRootView();

    Options _options;
    ScreenTable _screens;
    std::unique_ptr<Router> _router;
    std::shared_ptr<ShellProviderRegistry> _providers;
    std::unique_ptr<RootView> _rootView;
};

} // namespace tervane::app
