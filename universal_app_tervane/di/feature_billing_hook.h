#pragma once

#include "app/logic/billing/subscriptions_store.h"
#include "app/shell/billing_hook.h"

#include <functional>
#include <memory>
#include <optional>

namespace tervane::shared {
class Clock;
class ServiceLocator;
} // namespace tervane::shared

namespace tervane::app {

class NavigationService;

// What the billing stores need of the desktop; unset parts take the program's own (the system
// clipboard, the hook's navigation service and its error snack bar; the buying form the system
// clock, the partner programme the program's clock).
struct BillingPlatform {
    std::function<void(const QString &text)> showErrorSnackBar;
    std::shared_ptr<shared::Clock> clock;
    std::function<void(const QString &text)> writeClipboard;
    // How the buying form navigates and which layout it serves (else the platform's).
    std::function<SubscriptionsStore::Navigation()> subscriptionsNavigation;
    std::optional<bool> isDesktop;
};

// Billing behind BillingHook: registers the billing package with the balance service and store,
// loads the session's billing data, reloads the balance after a payment in the browser, drops the
// balance state at sign-out and gives the main shell its billing stores.
class FeatureBillingHook final : public BillingHook {
public:
    // The navigation service is the one the router is handed to: the billing stores' snack bars
    // and pages go through it.
    FeatureBillingHook(shared::ServiceLocator &locator, NavigationService &navigation, BillingPlatform platform = {});

    QCoro::Task<> initialize() override;
    QCoro::Task<> onAppResumed() override;
    QCoro::Task<> resetServices() override;
    QCoro::Task<> loadData() override;
    QCoro::Task<> updateBalance() override;
    // A SubscriptionsStore, the container's BalanceStore (looked up now) and a PartnerProgramStore
    // with its own service; the two stores are made on first lookup and disposed with the shell.
    [[nodiscard]] QList<ShellProvider> createProviders() const override;
    // "/subsriptions" (spelled so), the buying tab.
    [[nodiscard]] QList<RouteNode> mainTabRoutes(bool isDesktop) const override;
    // The partner programme, the balance pages with their payment pages, and the order form with
    // its countries and balance; "/countries" stands alone on the desktop only.
    [[nodiscard]] QList<RouteNode> detailRoutes(bool isDesktop) const override;
    // The side panel's balance card on the desktop.
    [[nodiscard]] QString balanceHeaderPage() const override;
    [[nodiscard]] QString subscriptionsPanelPage() const override;

private:
    // Whether initialize has registered the balance state (views tried on their own have none).
    [[nodiscard]] bool isInitialized() const;

    shared::ServiceLocator &_locator;
    NavigationService &_navigation;
    BillingPlatform _platform;
};

} // namespace tervane::app
