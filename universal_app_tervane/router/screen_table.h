#pragma once

#include <QHash>
#include <QString>

namespace tervane::app {

// Which QML page each route shows. The route table starts every route on the placeholder page
// (it names the route's path); a screen that becomes part of the program takes over its route by
// one entry in appScreens() (router/app_screens.cpp):
//
//     screens.setRoute(QStringLiteral("/login"), QStringLiteral("qrc:/Tervane/Auth/LoginView.qml"));
//
// Keys are full paths as the router matches them ("/my_proxy/about_proxy", not "/about_proxy").
// A route page is loaded with two properties, so its root item declares them:
//
//     required property routeEntry routeEntry // path, name, extra (the push's extra data)
//     required property ShellScope scope       // scope.requiredStores.authStore: the shell's stores
//
// The side panel's pages (its navigator's routes and the fixed contents of the entries) plug in
// the same way through setPanelRoute and setSidePanel.
class ScreenTable {
public:
    void setRoute(const QString &fullPath, QString page) { _routes.insert(fullPath, std::move(page)); }
    // A route of the desktop side panel's navigator: "/my_proxy", "/about_proxy", "/notes" or
    // "/local_proxy_form".
    void setPanelRoute(const QString &name, QString page) { _panelRoutes.insert(name, std::move(page)); }
    // The fixed content of the side panel for a navigation entry ("personalSettings",
    // "settingsDesktop", "chatBar"); the buying screen and the balance header come from billing.
    void setSidePanel(const QString &entry, QString page) { _sidePanels.insert(entry, std::move(page)); }

    // The page of each kind; the placeholder page when none was set.
    [[nodiscard]] QString route(const QString &fullPath) const;
    [[nodiscard]] QString panelRoute(const QString &name) const;
    [[nodiscard]] QString sidePanel(const QString &entry) const;

private:
    QHash<QString, QString> _routes;
    QHash<QString, QString> _panelRoutes;
    QHash<QString, QString> _sidePanels;
};

// The screens that are part of the program, by route.
[[nodiscard]] ScreenTable appScreens();

} // namespace tervane::app
