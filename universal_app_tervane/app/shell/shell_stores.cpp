#include "app/shell/shell_stores.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/auth/auth_store.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/splash/splash_store.h"
#include "app/logic/splash/version_check_service.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/root_view.h"
#include "app/shell/shell_scope.h"
#include "router/router.h"

namespace tervane::app {

ShellStores::ShellStores(ShellScope &scope, OnMissing onMissing)
    : QObject(&scope)
    , _scope(scope)
    , _onMissing(onMissing)
{
    connect(&scope, &ShellScope::readyChanged, this, &ShellStores::changed);
}

template <typename T>
T *ShellStores::resolve() const
{
    return _onMissing == OnMissing::raise ? _scope.require<T>() : _scope.lookup<T>();
}

NavigationService *ShellStores::navigation() const { return resolve<NavigationService>(); }
PanelNavigator *ShellStores::panel() const { return resolve<PanelNavigator>(); }
Router *ShellStores::router() const { return resolve<Router>(); }
RootView *ShellStores::rootView() const { return resolve<RootView>(); }
SessionService *ShellStores::session() const { return resolve<SessionService>(); }
VersionCheckService *ShellStores::versionCheck() const { return resolve<VersionCheckService>(); }
LocaleStore *ShellStores::localeStore() const { return resolve<LocaleStore>(); }
DebugStore *ShellStores::debugStore() const { return resolve<DebugStore>(); }
LogoStoreFactory *ShellStores::logoStoreFactory() const { return resolve<LogoStoreFactory>(); }
DirectoryStore *ShellStores::directoryStore() const { return resolve<DirectoryStore>(); }
AuthStore *ShellStores::authStore() const { return resolve<AuthStore>(); }
SplashStore *ShellStores::splashStore() const { return resolve<SplashStore>(); }
MainStore *ShellStores::mainStore() const { return resolve<MainStore>(); }
ProxyStore *ShellStores::proxyStore() const { return resolve<ProxyStore>(); }
LocalProxyFormFactory *ShellStores::localProxyFormFactory() const { return resolve<LocalProxyFormFactory>(); }
SettingsStore *ShellStores::settingsStore() const { return resolve<SettingsStore>(); }
TicketsStore *ShellStores::ticketsStore() const { return resolve<TicketsStore>(); }
OrdersStore *ShellStores::ordersStore() const { return resolve<OrdersStore>(); }
BalanceStore *ShellStores::balanceStore() const { return resolve<BalanceStore>(); }
SubscriptionsStore *ShellStores::subscriptionsStore() const { return resolve<SubscriptionsStore>(); }
PartnerProgramStore *ShellStores::partnerProgramStore() const { return resolve<PartnerProgramStore>(); }

} // namespace tervane::app

#include "moc_shell_stores.cpp"
