#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <typeindex>
#include <typeinfo>

namespace tervane::app {

// A store a page reads from the shells around it, named by its class as the shells' providers
// are: `needs<SettingsStore, DirectoryStore>()`.
struct StoreNeed {
    std::type_index key;
    QString name;

    template <typename T>
    [[nodiscard]] static StoreNeed of()
    {
        return {typeid(T), QString::fromLatin1(T::staticMetaObject.className())};
    }
};
template <typename... T>
[[nodiscard]] QList<StoreNeed> needs()
{
    return {StoreNeed::of<T>()...};
}

// Which QML page each route shows, and the stores that page reads. The route table starts every
// route on the placeholder page (it names the route's path); a screen that becomes part of the
// program takes over its route by one entry in its area's screens (areas/<area>_area.cpp):
//
//     screens.setRoute(paths::login, QStringLiteral("qrc:/Tervane/Auth/LoginRoutePage.qml"),
//                      needs<AuthStore>());
//
// Keys are full paths as the router matches them ("/my_proxy/about_proxy", not "/about_proxy").
// A route page is loaded with two properties, so its root item declares them:
//
//     required property routeEntry routeEntry // path, name, extra (the push's extra data)
//     required property ShellScope scope       // the shells' stores: scope.requiredStores.navigation
//
// It reads its own area's stores through the area's stores object over that scope:
//
//     readonly property AuthAreaStores areaStores: AuthAreaStores { scope: root.scope; requireAll: true }
//     readonly property AuthStore store: root.areaStores.authStore
//
// The side panel's pages (its navigator's routes and the fixed contents of the entries) plug in
// the same way through setPanelRoute and setSidePanel; they show inside the main shell.
//
// The stores a page needs are checked against the shells around its route by the route
// self-test (areas/route_store_check.h), so a store no shell provides fails it by name instead
// of leaving a blank page.
class ScreenTable {
public:
    void setRoute(const QString &fullPath, QString page, QList<StoreNeed> needs = {})
    {
        _routes.insert(fullPath, {std::move(page), std::move(needs)});
    }
    // A route of the desktop side panel's navigator: "/my_proxy", "/about_proxy", "/notes" or
    // "/local_proxy_form".
    void setPanelRoute(const QString &name, QString page, QList<StoreNeed> needs = {})
    {
        _panelRoutes.insert(name, {std::move(page), std::move(needs)});
    }
    // The fixed content of the side panel for a navigation entry ("personalSettings",
    // "settingsDesktop", "chatBar"); the buying screen and the balance header come from billing.
    void setSidePanel(const QString &entry, QString page, QList<StoreNeed> needs = {})
    {
        _sidePanels.insert(entry, {std::move(page), std::move(needs)});
    }

    // The page of each kind; the placeholder page when none was set.
    [[nodiscard]] QString route(const QString &fullPath) const;
    [[nodiscard]] QString panelRoute(const QString &name) const;
    [[nodiscard]] QString sidePanel(const QString &entry) const;

    // The stores each page reads; none for a page not set.
    [[nodiscard]] QList<StoreNeed> routeNeeds(const QString &fullPath) const;
    // Every panel route's and side panel's page with its stores, keyed by name.
    [[nodiscard]] QHash<QString, QList<StoreNeed>> panelNeeds() const;

private:
    struct Screen {
        QString page;
        QList<StoreNeed> needs;
    };
    QHash<QString, Screen> _routes;
    QHash<QString, Screen> _panelRoutes;
    QHash<QString, Screen> _sidePanels;
};

// The screens that are part of the program, by route: every area's screens.
[[nodiscard]] ScreenTable appScreens();

} // namespace tervane::app
