#pragma once

#include <QObject>
#include <QString>

namespace tervane::app {

class AuthStore;
class BalanceStore;
class DebugStore;
class DirectoryStore;
class LocaleStore;
class LocalProxyFormFactory;
class LogoStoreFactory;
class MainStore;
class OrdersStore;
class PartnerProgramStore;
class NavigationService;
class PanelNavigator;
class ProxyStore;
class RootView;
class Router;
class SessionService;
class SettingsStore;
class ShellScope;
class SplashStore;
class SubscriptionsStore;
class TicketsStore;
class VersionCheckService;

// The stores and services a shell scope provides, each under its own typed property, so a view
// names what it reads instead of looking it up by a string. Every read resolves through the
// scope's providers (a lazy store is built on its first read; a shell answers what it lacks from
// the shell around it).
//
// The one list of every area's stores: moc needs the properties in one class at compile time, and
// qmllint resolves each property's type in the shell's QML module, so a store views read has its
// property here and its QML type in qml/shell/shell_types.h, while its factory, provider, routes
// and screens stay in its area's file (areas/).
class ShellStores : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/debug/debug_store.h")
    Q_MOC_INCLUDE("app/debug/logo_store_factory.h")
    Q_MOC_INCLUDE("app/logic/auth/auth_store.h")
    Q_MOC_INCLUDE("app/logic/billing/balance_store.h")
    Q_MOC_INCLUDE("app/logic/billing/partner_program_store.h")
    Q_MOC_INCLUDE("app/logic/billing/subscriptions_store.h")
    Q_MOC_INCLUDE("app/logic/directory/directory_store.h")
    Q_MOC_INCLUDE("app/logic/locale/locale_store.h")
    Q_MOC_INCLUDE("app/logic/main/main_store.h")
    Q_MOC_INCLUDE("app/logic/orders/orders_store.h")
    Q_MOC_INCLUDE("app/logic/proxy/local_proxy_form_factory.h")
    Q_MOC_INCLUDE("app/logic/proxy/proxy_store.h")
    Q_MOC_INCLUDE("app/logic/session/session_service.h")
    Q_MOC_INCLUDE("app/logic/settings/settings_store.h")
    Q_MOC_INCLUDE("app/logic/splash/splash_store.h")
    Q_MOC_INCLUDE("app/logic/splash/version_check_service.h")
    Q_MOC_INCLUDE("app/logic/tickets/tickets_store.h")
    Q_MOC_INCLUDE("app/navigation/navigation_service.h")
    Q_MOC_INCLUDE("app/navigation/panel_navigator.h")
    Q_MOC_INCLUDE("app/shell/root_view.h")
    Q_MOC_INCLUDE("router/router.h")
    Q_PROPERTY(tervane::app::NavigationService *navigation READ navigation NOTIFY changed)
    Q_PROPERTY(tervane::app::PanelNavigator *panel READ panel NOTIFY changed)
    Q_PROPERTY(tervane::app::Router *router READ router NOTIFY changed)
    Q_PROPERTY(tervane::app::RootView *rootView READ rootView NOTIFY changed)
    Q_PROPERTY(tervane::app::SessionService *session READ session NOTIFY changed)
    Q_PROPERTY(tervane::app::VersionCheckService *versionCheck READ versionCheck NOTIFY changed)
    Q_PROPERTY(tervane::app::LocaleStore *localeStore READ localeStore NOTIFY changed)
    Q_PROPERTY(tervane::app::DebugStore *debugStore READ debugStore NOTIFY changed)
    Q_PROPERTY(tervane::app::LogoStoreFactory *logoStoreFactory READ logoStoreFactory NOTIFY changed)
    Q_PROPERTY(tervane::app::DirectoryStore *directoryStore READ directoryStore NOTIFY changed)
    Q_PROPERTY(tervane::app::AuthStore *authStore READ authStore NOTIFY changed)
    Q_PROPERTY(tervane::app::SplashStore *splashStore READ splashStore NOTIFY changed)
    Q_PROPERTY(tervane::app::MainStore *mainStore READ mainStore NOTIFY changed)
    Q_PROPERTY(tervane::app::ProxyStore *proxyStore READ proxyStore NOTIFY changed)
    Q_PROPERTY(tervane::app::LocalProxyFormFactory *localProxyFormFactory READ localProxyFormFactory NOTIFY changed)
    Q_PROPERTY(tervane::app::SettingsStore *settingsStore READ settingsStore NOTIFY changed)
    Q_PROPERTY(tervane::app::TicketsStore *ticketsStore READ ticketsStore NOTIFY changed)
    Q_PROPERTY(tervane::app::OrdersStore *ordersStore READ ordersStore NOTIFY changed)
    Q_PROPERTY(tervane::app::BalanceStore *balanceStore READ balanceStore NOTIFY changed)
    Q_PROPERTY(tervane::app::SubscriptionsStore *subscriptionsStore READ subscriptionsStore NOTIFY changed)
    Q_PROPERTY(tervane::app::PartnerProgramStore *partnerProgramStore READ partnerProgramStore NOTIFY changed)
public:
    // What a read answers when no shell provides the object.
    enum class OnMissing {
        // Null: the view shows nothing for it.
        answerNull,
        // Logged and raised as a QML error: the view cannot work without it, so a wiring slip
        // fails a view test instead of leaving a blank screen.
        raise,
    };

    ShellStores(ShellScope &scope, OnMissing onMissing);

    [[nodiscard]] NavigationService *navigation() const;
    [[nodiscard]] PanelNavigator *panel() const;
    [[nodiscard]] Router *router() const;
    [[nodiscard]] RootView *rootView() const;
    [[nodiscard]] SessionService *session() const;
    [[nodiscard]] VersionCheckService *versionCheck() const;
    [[nodiscard]] LocaleStore *localeStore() const;
    [[nodiscard]] DebugStore *debugStore() const;
    [[nodiscard]] LogoStoreFactory *logoStoreFactory() const;
    [[nodiscard]] DirectoryStore *directoryStore() const;
    [[nodiscard]] AuthStore *authStore() const;
    [[nodiscard]] SplashStore *splashStore() const;
    [[nodiscard]] MainStore *mainStore() const;
    [[nodiscard]] ProxyStore *proxyStore() const;
    [[nodiscard]] LocalProxyFormFactory *localProxyFormFactory() const;
    [[nodiscard]] SettingsStore *settingsStore() const;
    [[nodiscard]] TicketsStore *ticketsStore() const;
    [[nodiscard]] OrdersStore *ordersStore() const;
    [[nodiscard]] BalanceStore *balanceStore() const;
    [[nodiscard]] SubscriptionsStore *subscriptionsStore() const;
    [[nodiscard]] PartnerProgramStore *partnerProgramStore() const;

Q_SIGNALS:
    // The scope's providers were installed: reads may find more than before.
    void changed();

private:
    template <typename T>
    [[nodiscard]] T *resolve() const;

    ShellScope &_scope;
    OnMissing _onMissing;
};

} // namespace tervane::app
