#pragma once

#include "app/shell/billing_hook.h"

namespace tervane::shared {
class ServiceLocator;
} // namespace tervane::shared

namespace tervane::app {

class NavigationService;

// Billing behind BillingHook: registers the billing package with the balance service and store,
// loads the session's billing data, reloads the balance after a payment in the browser, drops the
// balance state at sign-out and gives the main shell its billing stores.
class FeatureBillingHook final : public BillingHook {
public:
    // The navigation service is the one the router is handed to: the balance store's snack bars go
    // through it.
    FeatureBillingHook(shared::ServiceLocator &locator, NavigationService &navigation);

    QCoro::Task<> initialize() override;
    QCoro::Task<> onAppResumed() override;
    QCoro::Task<> resetServices() override;
    QCoro::Task<> loadData() override;
    QCoro::Task<> updateBalance() override;
    // A SubscriptionsStore, the container's BalanceStore (looked up now) and a PartnerProgramStore
    // with its own service, from billing's store factories; the two stores are made on first
    // lookup and disposed with the shell.
    [[nodiscard]] QList<ShellProvider> createProviders(const ShellWiring &wiring) const override;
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
};

} // namespace tervane::app
