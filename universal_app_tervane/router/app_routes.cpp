#include "router/app_routes.h"

#include "app/logic/hooks/billing_hook.h"
#include "router/pages.h"

namespace tervane::app {

namespace {

using pages::placeholder;

// "/information": the documents screen, titled and filled from the extra data.
RouteNode informationRoute(const QString &name)
{
    return namedRoute(QStringLiteral("/information"), name, placeholder, PageKind::slide);
}

RouteNode signInShell(const RouteContext &context)
{
    RouteNode inner = shellRoute(shells::authFlow, pages::authFlowShell,
                                 {
                                     route(QStringLiteral("/login"), placeholder),
                                     route(QStringLiteral("/registration"), placeholder),
                                     route(QStringLiteral("/recovery_password"), placeholder),
                                     route(QStringLiteral("/enter_code"), placeholder),
                                 });
    RouteNode outer = shellRoute(shells::auth, pages::authShell, {inner, informationRoute(QStringLiteral("information"))});
    const bool isPhone = !context.isDesktop;
    const auto isGuest = context.isGuest;
    outer.resolveKind = [isPhone, isGuest] {
        return isPhone && isGuest && isGuest() ? PageKind::slide : PageKind::instant;
    };
    return outer;
}

RouteNode splashShell()
{
    return shellRoute(shells::splash, pages::splashShell,
                      {
                          route(QStringLiteral("/splash"), placeholder, PageKind::fade),
                          shellRoute(shells::permission, pages::permissionShell,
                                     {
                                         route(QStringLiteral("/privacy_policy"), placeholder),
                                         route(QStringLiteral("/notificationPermission"), placeholder),
                                     }),
                          informationRoute(QStringLiteral("splash_information")),
                      });
}

RouteNode mainShell(const RouteContext &context)
{
    QList<RouteNode> tabs{route(QStringLiteral("/home"), placeholder, PageKind::fade)};
    tabs.append(context.billing ? context.billing->mainTabRoutes(context.isDesktop)
                                : placeholderBillingTabRoutes(context.isDesktop));
    tabs.append({
        route(QStringLiteral("/orders"), placeholder, PageKind::fade),
        route(QStringLiteral("/settings"), placeholder, PageKind::fade),
        route(QStringLiteral("/jivo_chat"), placeholder, PageKind::fade),
    });

    QList<RouteNode> children{
        shellRoute(shells::mainTab, pages::mainTabShell, tabs),
        route(QStringLiteral("/home_desktop"), placeholder),
        route(QStringLiteral("/orders_desktop"), placeholder),
        route(QStringLiteral("/accept_ip"), placeholder, PageKind::slide),
        route(QStringLiteral("/account"), placeholder, PageKind::slide,
              {route(QStringLiteral("/change_password"), placeholder, PageKind::slide)}),
        route(QStringLiteral("/check_speed"), placeholder, PageKind::slide,
              {
                  route(QStringLiteral("/filter"), placeholder, PageKind::slide),
                  route(QStringLiteral("/result_check_speed"), placeholder, PageKind::slide),
              }),
        route(QStringLiteral("/check_proxy"), placeholder, PageKind::slide,
              {route(QStringLiteral("/result_check_proxy"), placeholder, PageKind::slide)}),
        route(QStringLiteral("/type_proxy"), placeholder, PageKind::slide),
        route(QStringLiteral("/notifications"), placeholder, PageKind::slide),
        route(QStringLiteral("/tags"), placeholder, PageKind::slide),
        route(QStringLiteral("/faq"), placeholder, PageKind::slide,
              {route(QStringLiteral("/feedback"), placeholder, PageKind::slide)}),
        route(QStringLiteral("/feedback"), placeholder, PageKind::slide),
        route(QStringLiteral("/language"), placeholder, PageKind::slide),
        route(QStringLiteral("/logs"), placeholder, PageKind::slide),
    };
    children.append(context.billing ? context.billing->detailRoutes(context.isDesktop)
                                    : placeholderBillingDetailRoutes(context.isDesktop));
    children.append(route(
        QStringLiteral("/my_proxy"), placeholder, PageKind::slide,
        {
            route(QStringLiteral("/filter"), placeholder, PageKind::slide),
            route(QStringLiteral("/action"), placeholder, PageKind::slide),
            route(QStringLiteral("/about_proxy"), placeholder, PageKind::slide,
                  {route(QStringLiteral("/result_check_proxy"), placeholder, PageKind::slide)}),
            route(QStringLiteral("/notes"), placeholder, PageKind::slide),
            route(QStringLiteral("/local_proxy_form"), placeholder, PageKind::slide),
        }));
    return shellRoute(shells::main, pages::mainShell, children);
}

// "/payment", under it "/paymentMethods", under that "/web_payment" on the root navigator.
RouteNode paymentRoutes()
{
    RouteNode webPayment = route(QStringLiteral("/web_payment"), placeholder, PageKind::slide);
    webPayment.onRootNavigator = true;
    return route(QStringLiteral("/payment"), placeholder, PageKind::slide,
                 {route(QStringLiteral("/paymentMethods"), placeholder, PageKind::slide, {webPayment})});
}

// Puts each screen of the table on its route; routes without one keep their page.
void placeScreens(QList<RouteNode> &nodes, const QString &parentPath, const ScreenTable &screens)
{
    for (RouteNode &node : nodes) {
        const QString full = node.isShell() ? parentPath : joinPath(parentPath, node.path);
        if (!node.isShell() && node.page == placeholder)
            node.page = screens.route(full);
        placeScreens(node.children, full, screens);
    }
}

} // namespace

QList<RouteNode> placeholderBillingTabRoutes(bool /*isDesktop*/)
{
    return {route(QStringLiteral("/subsriptions"), placeholder, PageKind::fade)};
}

QList<RouteNode> placeholderBillingDetailRoutes(bool isDesktop)
{
    QList<RouteNode> routes{
        route(QStringLiteral("/partner_program"), placeholder, PageKind::slide),
        route(QStringLiteral("/operations"), placeholder, PageKind::slide, {paymentRoutes()}),
        route(QStringLiteral("/balance"), placeholder, PageKind::slide, {paymentRoutes()}),
    };
    if (isDesktop)
        routes.append(route(QStringLiteral("/countries"), placeholder, PageKind::slide));
    routes.append(route(QStringLiteral("/create_order"), placeholder, PageKind::slide,
                        {
                            route(QStringLiteral("/countries"), placeholder, PageKind::slide),
                            route(QStringLiteral("/balance"), placeholder, PageKind::slide, {paymentRoutes()}),
                        }));
    return routes;
}

QList<RouteNode> appRoutes(const RouteContext &context)
{
    QList<RouteNode> routes{
        signInShell(context),
        splashShell(),
        route(QStringLiteral("/force_update"), placeholder, PageKind::platformDefault),
        route(QStringLiteral("/no-internet"), pages::noInternet, PageKind::platformDefault),
        mainShell(context),
    };
    placeScreens(routes, QString(), context.screens);
    return routes;
}

} // namespace tervane::app
