/*
 * Serves the typed store properties by passing each one's C++ class to resolve, so a property is
 * tied to its object by type and not by name. ShellScope makes two instances that differ in the
 * OnMissing value only, one answering null on a miss and one raising it. The store classes are
 * forward-declared in the header, so their full definitions come in here, where resolve is
 * instantiated.
 */
#include "app/shell/shell_stores.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/root_view.h"
#include "app/shell/shell_scope.h"
#include "router/router.h"

namespace tervane::app {

ShellStores::ShellStores(ShellScope &scope, OnMissing onMissing)
    : ScopeStores(&scope)
{
    setOnMissing(onMissing);
    readFrom(&scope);
}

// A new store needs its getter here together with the include above, and in the header a forward
// declaration, a Q_MOC_INCLUDE and a Q_PROPERTY.
NavigationService *ShellStores::navigation() const { return resolve<NavigationService>(); }
PanelNavigator *ShellStores::panel() const { return resolve<PanelNavigator>(); }
Router *ShellStores::router() const { return resolve<Router>(); }
RootView *ShellStores::rootView() const { return resolve<RootView>(); }
SessionService *ShellStores::session() const { return resolve<SessionService>(); }
DebugStore *ShellStores::debugStore() const { return resolve<DebugStore>(); }
LogoStoreFactory *ShellStores::logoStoreFactory() const { return resolve<LogoStoreFactory>(); }
DirectoryStore *ShellStores::directoryStore() const { return resolve<DirectoryStore>(); }
MainStore *ShellStores::mainStore() const { return resolve<MainStore>(); }
ProxyStore *ShellStores::proxyStore() const { return resolve<ProxyStore>(); }
SettingsStore *ShellStores::settingsStore() const { return resolve<SettingsStore>(); }
OrdersStore *ShellStores::ordersStore() const { return resolve<OrdersStore>(); }
BalanceStore *ShellStores::balanceStore() const { return resolve<BalanceStore>(); }

} // namespace tervane::app

#include "moc_shell_stores.cpp"
