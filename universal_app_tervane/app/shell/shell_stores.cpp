#include "app/shell/shell_stores.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/auth/auth_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/main/main_store.h"
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/splash/splash_store.h"
#include "app/logic/splash/version_check_service.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/root_view.h"
#include "app/shell/shell_scope.h"
#include "router/router.h"
#include "shared/logging/log.h"

#include <QJSEngine>

namespace tervane::app {

ShellStores::ShellStores(ShellScope &scope, OnMissing onMissing)
    : QObject(&scope)
    , _scope(scope)
    , _onMissing(onMissing)
{
    connect(&scope, &ShellScope::readyChanged, this, &ShellStores::changed);
}

QObject *ShellStores::resolve(const QString &type) const
{
    return _onMissing == OnMissing::raise ? _scope.require(type) : _scope.lookup(type);
}

template <typename T>
T *ShellStores::resolveAs(const QString &type) const
{
    QObject *object = resolve(type);
    auto *typed = qobject_cast<T *>(object);
    if (object && !typed && _onMissing == OnMissing::raise) {
        const QString message = QStringLiteral("The shell \"%1\" provides a %2 as %3")
                                    .arg(_scope.shell(), QString::fromLatin1(object->metaObject()->className()), type);
        shared::Log::e(message, QStringLiteral("shell"));
        if (QJSEngine *engine = qjsEngine(&_scope))
            engine->throwError(message);
    }
    return typed;
}

QObject *ShellStores::navigation() const { return resolve(QStringLiteral("NavigationService")); }
PanelNavigator *ShellStores::panel() const { return resolveAs<PanelNavigator>(QStringLiteral("PanelNavigator")); }
Router *ShellStores::router() const { return resolveAs<Router>(QStringLiteral("Router")); }
RootView *ShellStores::rootView() const { return resolveAs<RootView>(QStringLiteral("RootView")); }
SessionService *ShellStores::session() const { return resolveAs<SessionService>(QStringLiteral("SessionService")); }
VersionCheckService *ShellStores::versionCheck() const
{
    return resolveAs<VersionCheckService>(QStringLiteral("VersionCheckService"));
}
LocaleStore *ShellStores::localeStore() const { return resolveAs<LocaleStore>(QStringLiteral("LocaleStore")); }
DebugStore *ShellStores::debugStore() const { return resolveAs<DebugStore>(QStringLiteral("DebugStore")); }
LogoStoreFactory *ShellStores::logoStoreFactory() const
{
    return resolveAs<LogoStoreFactory>(QStringLiteral("LogoStoreFactory"));
}
DirectoryStore *ShellStores::directoryStore() const { return resolveAs<DirectoryStore>(QStringLiteral("DirectoryStore")); }
AuthStore *ShellStores::authStore() const { return resolveAs<AuthStore>(QStringLiteral("AuthStore")); }
SplashStore *ShellStores::splashStore() const { return resolveAs<SplashStore>(QStringLiteral("SplashStore")); }
MainStore *ShellStores::mainStore() const { return resolveAs<MainStore>(QStringLiteral("MainStore")); }
ProxyStore *ShellStores::proxyStore() const { return resolveAs<ProxyStore>(QStringLiteral("ProxyStore")); }
LocalProxyFormFactory *ShellStores::localProxyFormFactory() const
{
    return resolveAs<LocalProxyFormFactory>(QStringLiteral("LocalProxyFormFactory"));
}
SettingsStore *ShellStores::settingsStore() const { return resolveAs<SettingsStore>(QStringLiteral("SettingsStore")); }
TicketsStore *ShellStores::ticketsStore() const { return resolveAs<TicketsStore>(QStringLiteral("TicketsStore")); }
QObject *ShellStores::ordersStore() const { return resolve(QStringLiteral("OrdersStore")); }
QObject *ShellStores::balanceStore() const { return resolve(QStringLiteral("BalanceStore")); }
QObject *ShellStores::subscriptionsStore() const { return resolve(QStringLiteral("SubscriptionsStore")); }
QObject *ShellStores::partnerProgramStore() const { return resolve(QStringLiteral("PartnerProgramStore")); }

} // namespace tervane::app

#include "moc_shell_stores.cpp"
