/*
 * Declares billing's routes, screens and stores. billingRoutes takes its lists from the context's
 * billing hook when there is one and otherwise builds them here, while billingProviders asks the
 * container's hook. The payment pages hang under three parents, and billingScreens builds the same
 * full paths by joining the segments, so a route moved in one place must be moved in the other.
 * The make functions build the stores out of the container's services.
 */
#include "areas/billing_area.h"

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_service.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "app/logic/settings/settings_store.h"
#include "app/shell/billing_hook.h"
#include "areas/shell_wiring.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "shared/async/clock.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/di/service_locator.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tervane::app {

namespace {

using pages::placeholder;

// Billing's pages slide in on phones and appear at once elsewhere.
RouteNode billingRoute(const QString &path, bool isDesktop, QList<RouteNode> children = {})
{
    return route(path, placeholder, isDesktop ? PageKind::instant : PageKind::slide, std::move(children));
}

// "/payment", under it "/paymentMethods", under that "/web_payment" on the root navigator; made
// anew for each parent.
RouteNode paymentRoutes(bool isDesktop)
{
    RouteNode webPayment = route(paths::webPayment, placeholder, PageKind::platformDefault);
    // Must be set before the node is copied into its parent's child list on the next line.
    webPayment.onRootNavigator = true;
    return billingRoute(paths::payment, isDesktop, {billingRoute(paths::paymentMethods, isDesktop, {webPayment})});
}

void billingRoutes(RouteSlots &table, const RouteContext &context)
{
    table.mainTabs.append(context.billing ? context.billing->mainTabRoutes(context.isDesktop)
                                          : billingTabRoutes(context.isDesktop));
    table.main.append(context.billing ? context.billing->detailRoutes(context.isDesktop)
                                      : billingDetailRoutes(context.isDesktop));
}

void billingScreens(ScreenTable &screens)
{
    // The buy tab shows the product list on phones and the checkout on the desktop.
    screens.setRoute(paths::subscriptions, QStringLiteral("qrc:/Tervane/Shop/SubscriptionsTabPage.qml"),
                     needs<SubscriptionsStore, BalanceStore, DirectoryStore, SettingsStore>());
    screens.setRoute(paths::createOrder, QStringLiteral("qrc:/Tervane/Shop/CreateOrderRoutePage.qml"),
                     needs<SubscriptionsStore, BalanceStore, DirectoryStore, SettingsStore>());
    const QString countries = QStringLiteral("qrc:/Tervane/Shop/CountriesRoutePage.qml");
    screens.setRoute(paths::countries, countries, needs<SubscriptionsStore, DirectoryStore>());
    // One page serves both places of the country list: on its own and beneath the order form.
    screens.setRoute(paths::createOrder + paths::countries, countries, needs<SubscriptionsStore, DirectoryStore>());
    screens.setRoute(paths::partnerProgram, QStringLiteral("qrc:/Tervane/Billing/PartnerProgramRoutePage.qml"),
                     needs<PartnerProgramStore, BalanceStore>());
    // These are the three parents that billingDetailRoutes gives a payment branch. With the last
    // one, the deepest path joins five segments: createOrder, balance, payment, paymentMethods and
    // webPayment.
    for (const QString &balance : {paths::balance, paths::operations, paths::createOrder + paths::balance}) {
        screens.setRoute(balance, QStringLiteral("qrc:/Tervane/Billing/BalanceRoutePage.qml"), needs<BalanceStore>());
        const QString payment = balance + paths::payment;
        screens.setRoute(payment, QStringLiteral("qrc:/Tervane/Billing/PaymentRoutePage.qml"), needs<BalanceStore>());
        screens.setRoute(payment + paths::paymentMethods,
                         QStringLiteral("qrc:/Tervane/Billing/PaymentMethodsRoutePage.qml"), needs<BalanceStore>());
        // No stores are named for this page, unlike the payment pages above it, which read the
        // balance.
        screens.setRoute(payment + paths::paymentMethods + paths::webPayment,
                         QStringLiteral("qrc:/Tervane/Billing/WebPaymentScreen.qml"));
    }
}

QList<ShellProvider> billingProviders(const QString &shell, const ShellWiring &wiring)
{
    if (shell != shells::main)
        return {};
    return wiring.locator->get<BillingHook>()->createProviders(wiring);
}

// The shell's clock, else the program's once the initializer has registered it, else the system's.
std::shared_ptr<shared::Clock> billingClock(const ShellWiring &wiring)
{
    if (wiring.clock)
        return borrowedClock(wiring);
    if (wiring.locator->isRegistered<shared::Clock>())
        return wiring.locator->get<shared::Clock>();
    // Each call that gets this far makes a clock of its own, so two stores built this way do not
    // share one.
    return std::make_shared<shared::SystemClock>();
}

} // namespace

Area billingArea()
{
    return {.name = "billing", .routes = billingRoutes, .screens = billingScreens, .providers = billingProviders};
}

QList<RouteNode> billingTabRoutes(bool isDesktop)
{
    return {route(paths::subscriptions, placeholder, isDesktop ? PageKind::instant : PageKind::fade)};
}

QList<RouteNode> billingDetailRoutes(bool isDesktop)
{
    QList<RouteNode> routes{
        billingRoute(paths::partnerProgram, isDesktop),
        billingRoute(paths::operations, isDesktop, {paymentRoutes(isDesktop)}),
        billingRoute(paths::balance, isDesktop, {paymentRoutes(isDesktop)}),
    };
    // A phone has the country list only beneath the order form; the desktop has it in both places.
    if (isDesktop)
        routes.append(billingRoute(paths::countries, isDesktop));
    // The balance is repeated under the order form with a payment branch of its own, so payment
    // pages opened from an order keep the form as their ancestor.
    routes.append(billingRoute(paths::createOrder, isDesktop,
                               {
                                   billingRoute(paths::countries, isDesktop),
                                   billingRoute(paths::balance, isDesktop, {paymentRoutes(isDesktop)}),
                               }));
    return routes;
}

SubscriptionsStore *makeSubscriptionsStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    SubscriptionsStore::Platform platform;
    platform.clock = billingClock(wiring);
    platform.navigation = SubscriptionsStore::Navigation::over(*wiring.navigation);
    platform.isDesktop = !wiring.isPhone;
    // The directory, proxy, orders and main services come through tryGet(), so the store must
    // accept null for those four. The raw pointers leave ownership with the container. The
    // platform is moved from here and must not be read afterwards.
    return new SubscriptionsStore(locator.get<SubscriptionsService>().get(), locator.tryGet<DirectoryService>().get(),
                                  locator.get<BalanceService>().get(), locator.tryGet<ProxyService>().get(),
                                  locator.tryGet<OrdersService>().get(), locator.tryGet<MainService>().get(),
                                  std::move(platform));
}

PartnerProgramStore *makePartnerProgramStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    // The service has to exist before the store, whose constructor takes it, so it starts without
    // a parent.
    auto *service =
        new PartnerProgramService(locator.get<NetworkRequestHandler>(), *locator.get<billing::BillingUseCases>());
    auto *store = new PartnerProgramStore(service, billingClock(wiring), [](const QString &text) {
        // When Qt returns no clipboard, the copy is simply left out.
        if (auto *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    });
    // From here the store owns the service. As a QObject child it is deleted in the store's
    // QObject base destructor, after the store's own destructor body and members are done, so it
    // is still there while the store tears itself down.
    service->setParent(store);
    return store;
}

BalanceStore *makeBalanceStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    // Asked at each payment: the server in force follows a developer switch.
    std::weak_ptr<shared::RuntimeFlavor> flavor;
    // Held weakly, so that the store's closure does not keep the flavor alive. When none is
    // registered, or it is gone by the time of the call, the address below comes out as an empty
    // string.
    if (locator.isRegistered<shared::RuntimeFlavor>())
        flavor = locator.get<shared::RuntimeFlavor>();
    auto apiBaseUrl = [flavor] {
        const auto inForce = flavor.lock();
        return inForce ? inForce->apiBaseUrl() : QString();
    };
    // The pointer is copied out of the wiring, since the closure outlives this call and the wiring
    // reference may not. The navigation service itself has to outlive the store.
    auto *navigation = wiring.navigation;
    auto showErrorSnackBar = [navigation](const QString &text) {
        navigation->showSnackBar(text, 3, SnackBarType::error);
    };
    return new BalanceStore(locator.get<BalanceService>().get(), locator.get<MainService>().get(),
                            std::move(showErrorSnackBar), std::move(apiBaseUrl));
}

} // namespace tervane::app
