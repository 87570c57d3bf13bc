#pragma once

#include "app/shell/scope_stores.h"

namespace tervane::app {

class BalanceStore;
class DebugStore;
class DirectoryStore;
class LogoStoreFactory;
class MainStore;
class OrdersStore;
class NavigationService;
class PanelNavigator;
class ProxyStore;
class RootView;
class Router;
class SessionService;
class SettingsStore;

// The stores and services that views of several areas read, each under its own typed property of
// every shell scope (scope.stores.proxyStore, scope.requiredStores.settingsStore): the shared
// infrastructure (navigation, router, root view, session, ...) and the stores more than one area
// shows. A store that only its own area's views read is not listed here: its area reads it through
// its own AreaStores object in its QML module (qml/<area>/<area>_area_stores.h), so adding one
// touches that area's folders only. qmllint resolves each property's type here in the shell's QML
// module (qml/shell/shell_types.h), which the area modules import.
class ShellStores : public tervane::app::ScopeStores {
    Q_OBJECT
    Q_MOC_INCLUDE("app/debug/debug_store.h")
    Q_MOC_INCLUDE("app/debug/logo_store_factory.h")
    Q_MOC_INCLUDE("app/logic/billing/balance_store.h")
    Q_MOC_INCLUDE("app/logic/directory/directory_store.h")
    Q_MOC_INCLUDE("app/logic/main/main_store.h")
    Q_MOC_INCLUDE("app/logic/orders/orders_store.h")
    Q_MOC_INCLUDE("app/logic/proxy/proxy_store.h")
    Q_MOC_INCLUDE("app/logic/session/session_service.h")
    Q_MOC_INCLUDE("app/logic/settings/settings_store.h")
    Q_MOC_INCLUDE("app/navigation/navigation_service.h")
    Q_MOC_INCLUDE("app/navigation/panel_navigator.h")
    Q_MOC_INCLUDE("app/shell/root_view.h")
    Q_MOC_INCLUDE("router/router.h")
    Q_PROPERTY(tervane::app::NavigationService *navigation READ navigation NOTIFY changed)
    Q_PROPERTY(tervane::app::PanelNavigator *panel READ panel NOTIFY changed)
    Q_PROPERTY(tervane::app::Router *router READ router NOTIFY changed)
    Q_PROPERTY(tervane::app::RootView *rootView READ rootView NOTIFY changed)
    Q_PROPERTY(tervane::app::SessionService *session READ session NOTIFY changed)
    Q_PROPERTY(tervane::app::DebugStore *debugStore READ debugStore NOTIFY changed)
    Q_PROPERTY(tervane::app::LogoStoreFactory *logoStoreFactory READ logoStoreFactory NOTIFY changed)
    Q_PROPERTY(tervane::app::DirectoryStore *directoryStore READ directoryStore NOTIFY changed)
    Q_PROPERTY(tervane::app::MainStore *mainStore READ mainStore NOTIFY changed)
    Q_PROPERTY(tervane::app::ProxyStore *proxyStore READ proxyStore NOTIFY changed)
    Q_PROPERTY(tervane::app::SettingsStore *settingsStore READ settingsStore NOTIFY changed)
    Q_PROPERTY(tervane::app::OrdersStore *ordersStore READ ordersStore NOTIFY changed)
    Q_PROPERTY(tervane::app::BalanceStore *balanceStore READ balanceStore NOTIFY changed)
public:
    ShellStores(ShellScope &scope, OnMissing onMissing);

    [[nodiscard]] NavigationService *navigation() const;
    [[nodiscard]] PanelNavigator *panel() const;
    [[nodiscard]] Router *router() const;
    [[nodiscard]] RootView *rootView() const;
    [[nodiscard]] SessionService *session() const;
    [[nodiscard]] DebugStore *debugStore() const;
    [[nodiscard]] LogoStoreFactory *logoStoreFactory() const;
    [[nodiscard]] DirectoryStore *directoryStore() const;
    [[nodiscard]] MainStore *mainStore() const;
    [[nodiscard]] ProxyStore *proxyStore() const;
    [[nodiscard]] SettingsStore *settingsStore() const;
    [[nodiscard]] OrdersStore *ordersStore() const;
    [[nodiscard]] BalanceStore *balanceStore() const;
};

} // namespace tervane::app
