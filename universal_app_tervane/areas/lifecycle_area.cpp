#include "areas/lifecycle_area.h"

#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/shell/app_lifecycle_reactor.h"
#include "app/shell/billing_hook.h"
#include "areas/shell_wiring.h"
#include "router/pages.h"
#include "shared/async/spawn.h"
#include "shared/di/service_locator.h"

#include <QPointer>

namespace tervane::app {

namespace {

QList<ShellProvider> lifecycleProviders(const QString &shell, const ShellWiring &wiring)
{
    if (shell != shells::main)
        return {};
    auto reactor = provide<AppLifecycleReactor>(
        [wiring](ShellScope &scope) { return makeAppLifecycleReactor(wiring, scope); });
    reactor.lazy = false;
    return {reactor};
}

} // namespace

Area lifecycleArea()
{
    return {.name = "lifecycle", .routes = nullptr, .screens = nullptr, .providers = lifecycleProviders};
}

AppLifecycleReactor *makeAppLifecycleReactor(const ShellWiring &wiring, ShellScope &scope)
{
    AppLifecycleReactor::Targets targets;
    // The scope goes before the reactor, which is deleted only once the event loop runs again:
    // a window event in that gap must find the scope gone, not read freed memory.
    const QPointer<ShellScope> guardedScope(&scope);
    // A store not built yet has nothing to resume.
    const auto builtProxyStore = [guardedScope]() -> ProxyStore * {
        return guardedScope && guardedScope->isBuilt<ProxyStore>() ? guardedScope->lookup<ProxyStore>() : nullptr;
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
    targets.syncNotificationPermission = [guardedScope] {
        if (guardedScope && guardedScope->isBuilt<SettingsStore>())
            shared::spawn(guardedScope->lookup<SettingsStore>()->syncNotificationPermission());
    };
    targets.billingResumed = [billing = wiring.locator->get<BillingHook>()] { shared::spawn(billing->onAppResumed()); };
    auto *lifecycle = new AppLifecycleReactor(std::move(targets), wiring.clock);
    if (wiring.application)
        lifecycle->observe(wiring.application);
    return lifecycle;
}

} // namespace tervane::app
