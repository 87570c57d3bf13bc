#include "di/main_shell_providers.h"

#include "app/logic/debug/debug_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session_end/session_vpn.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/app_lifecycle_reactor.h"
#include "app/shell/billing_hook.h"
#include "build_settings.h"
#include "di/shell_providers.h"
#include "shared/async/spawn.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"
#include "vpn/traffic/vpn_traffic_service.h"

#include <QPointer>

namespace tervane::app {

namespace {

// Makes the local-proxy form's store each time the form's page opens.
ShellProvider localProxyFormFactoryProvider(const ShellWiring &wiring)
{
    ShellProvider provider;
    provider.type = QStringLiteral("LocalProxyFormFactory");
    provider.create = [locator = wiring.locator, navigation = wiring.navigation, panel = wiring.panel,
                       clock = wiring.clock](ShellScope &) -> QObject * {
        LocalProxyFormFactory::Dependencies dependencies;
        dependencies.proxyService = locator->get<ProxyService>().get();
        dependencies.localization = locator->get<shared::LocalizationService>().get();
        dependencies.navigation = navigation;
        dependencies.panel = panel;
        // The shell's clock outlives every store of the shell: shared without ownership.
        dependencies.clock = std::shared_ptr<shared::Clock>(std::shared_ptr<shared::Clock>(), clock);
        return new LocalProxyFormFactory(std::move(dependencies));
    };
    return provider;
}

} // namespace

QList<ShellProvider> mainShellProviders(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    const auto billing = locator.get<BillingHook>();

    ShellProvider mainStore;
    mainStore.type = QStringLiteral("MainStore");
    mainStore.lazy = false;
    mainStore.create = [&locator, billing, navigation = wiring.navigation](ShellScope &) -> QObject * {
        MainStore::SessionLoads loads;
        loads.proxies = [&locator](bool isGuest) { return locator.get<ProxyService>()->init(isGuest); };
        loads.orders = [&locator] { return locator.get<OrdersService>()->init(); };
        loads.settings = [&locator] { return locator.get<SettingsService>()->init(); };
        loads.billing = [billing] { return billing->loadData(); };
        auto *store = new MainStore(locator.get<MainService>().get(), locator.get<LocaleService>().get(),
                                    locator.get<DirectoryService>().get(), locator.get<SessionService>().get(),
                                    std::move(loads), *navigation);
        shared::spawn(store->init());
        return store;
    };
    mainStore.dispose = [](QObject *store) { static_cast<MainStore *>(store)->dispose(); };

    ShellProvider proxyStore;
    proxyStore.type = QStringLiteral("ProxyStore");
    proxyStore.create = [&locator, billing, clock = wiring.clock](ShellScope &) -> QObject * {
        ProxyStore::Dependencies dependencies;
        dependencies.proxyService = locator.get<ProxyService>().get();
        dependencies.session = locator.get<SessionService>().get();
        dependencies.localization = locator.get<shared::LocalizationService>().get();
        // The user's default protocol comes with the settings and follows them.
        dependencies.settings = locator.get<SettingsService>().get();
        // The shell's clock outlives every store of the shell: shared without ownership.
        dependencies.clock = std::shared_ptr<shared::Clock>(std::shared_ptr<shared::Clock>(), clock);
        ProxyVpnCoreEnvironment core{
            .client = std::make_shared<SingboxCoreClient>(locator.get<tessel::singbox::SingboxPlatformInterface>()),
            .clock = dependencies.clock};
        core.localizations = [localization = dependencies.localization] { return localization->localizations(); };
        dependencies.engine = std::make_shared<ProxyVpnEngine>(ProxyVpnCore::create(std::move(core)),
                                                               locator.get<VpnTrafficService>().get());
        dependencies.updateBalance = [billing] { return billing->updateBalance(); };
        auto *store = new ProxyStore(std::move(dependencies));
        // A session's end stops the VPN through the store while it drives it.
        if (const auto vpn = locator.tryGet<SessionVpn>())
            vpn->attach(store);
        return store;
    };
    proxyStore.dispose = [&locator](QObject *store) {
        auto *proxies = static_cast<ProxyStore *>(store);
        if (const auto vpn = locator.tryGet<SessionVpn>())
            vpn->detach(proxies);
        proxies->disposeControllers();
    };

    ShellProvider ordersStore;
    ordersStore.type = QStringLiteral("OrdersStore");
    ordersStore.create = [&locator](ShellScope &) -> QObject * {
        return new OrdersStore(locator.get<OrdersService>().get());
    };
    ordersStore.dispose = [](QObject *store) { static_cast<OrdersStore *>(store)->disposeControllers(); };

    QList<ShellProvider> providers{mainStore, proxyStore, ordersStore, localProxyFormFactoryProvider(wiring)};
    providers.append(billing->createProviders());
    ShellProvider settingsStore;
    settingsStore.type = QStringLiteral("SettingsStore");
    // Made with the shell: it reads the system's notification permission from the start.
    settingsStore.lazy = false;
    settingsStore.create = [&locator, billing, navigation = wiring.navigation, clock = wiring.clock,
                            isPhone = wiring.isPhone](ShellScope &) -> QObject * {
        SettingsStore::Dependencies dependencies;
        dependencies.mainService = locator.get<MainService>().get();
        dependencies.settingsService = locator.get<SettingsService>().get();
        dependencies.checkProxy = [proxies = locator.get<ProxyService>()](QList<domain::CheckProxyModel> entries) {
            return proxies->checkProxy(std::move(entries));
        };
        dependencies.checkSpeed = [proxies = locator.get<ProxyService>()](QList<domain::ProxyModel> list,
                                                                          shared::TypeProxyEnum protocol) {
            return proxies->checkSpeed(std::move(list), protocol);
        };
        dependencies.session = locator.get<SessionService>().get();
        dependencies.debugService = locator.get<DebugService>().get();
        dependencies.areNotificationsEnabled = [notifications = locator.get<NotificationService>()] {
            return notifications->areNotificationsEnabled();
        };
        dependencies.navigation.go = [navigation](const QString &path) { navigation->go(path); };
        dependencies.navigation.push = [navigation](const QString &path, const QVariant &extra) {
            navigation->push(path, extra);
        };
        dependencies.navigation.pushReplacement = [navigation](const QString &path) {
            navigation->pushReplacement(path);
        };
        dependencies.navigation.showSnackBar = [navigation](const QString &text, int seconds, SnackBarType type) {
            navigation->showSnackBar(text, seconds, type);
        };
        dependencies.navigation.openUrl = [mainService = locator.get<MainService>()](QString url) {
            return mainService->openExternalUrl(std::move(url));
        };
        dependencies.clock = clock;
        dependencies.endSession = [end = locator.get<SessionEnd>()](SessionEnd::Destination destination) {
            return end->endSession(destination);
        };
        dependencies.isBillingAvailable = [billing] { return billing->isAvailable(); };
        dependencies.isDesktop = !isPhone;
        dependencies.version = QString::fromUtf8(build::version);
        return new SettingsStore(std::move(dependencies));
    };
    settingsStore.dispose = [](QObject *store) { static_cast<SettingsStore *>(store)->disposeControllers(); };
    providers.append(settingsStore);

    ShellProvider ticketsStore;
    ticketsStore.type = QStringLiteral("TicketsStore");
    // Built when a support view first asks for it; building it loads the first page of tickets.
    ticketsStore.create = [&locator, navigation = wiring.navigation](ShellScope &) -> QObject * {
        return new TicketsStore(locator.get<TicketsService>().get(), *navigation);
    };
    ticketsStore.dispose = [](QObject *store) { static_cast<TicketsStore *>(store)->disposeControllers(); };
    providers.append(ticketsStore);

    ShellProvider reactor;
    reactor.type = QStringLiteral("AppLifecycleReactor");
    reactor.lazy = false;
    reactor.create = [billing, application = wiring.application, clock = wiring.clock](ShellScope &scope) -> QObject * {
        AppLifecycleReactor::Targets targets;
        // The scope goes before the reactor, which is deleted only once the event loop runs again:
        // a window event in that gap must find the scope gone, not read freed memory.
        const QPointer<ShellScope> guardedScope(&scope);
        const auto built = [guardedScope](const QString &type) -> QObject * {
            if (!guardedScope || !guardedScope->isBuilt(type))
                return nullptr;
            return guardedScope->lookup(type);
        };
        // A store not built yet has nothing to resume.
        const auto builtProxyStore = [built]() -> ProxyStore * {
            return qobject_cast<ProxyStore *>(built(QStringLiteral("ProxyStore")));
        };
        targets.proxyResumed = [builtProxyStore] {
            if (auto *store = builtProxyStore())
                shared::spawn(store->onAppResumed());
        };
        targets.proxyBackgrounded = [builtProxyStore]() -> QCoro::Task<> {
            if (auto *store = builtProxyStore())
                return store->onAppBackgrounded();
            return []() -> QCoro::Task<> { co_return; }();
        };
        targets.syncNotificationPermission = [built] {
            if (auto *store = qobject_cast<SettingsStore *>(built(QStringLiteral("SettingsStore"))))
                shared::spawn(store->syncNotificationPermission());
        };
        targets.billingResumed = [billing] { shared::spawn(billing->onAppResumed()); };
        auto *lifecycle = new AppLifecycleReactor(std::move(targets), clock);
        if (application)
            lifecycle->observe(application);
        return lifecycle;
    };
    providers.append(reactor);
    return providers;
}

} // namespace tervane::app
