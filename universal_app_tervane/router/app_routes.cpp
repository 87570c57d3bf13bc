/*
 * Builds the tree of routes and shells, then puts the screens on it. appRoutes assembles the
 * sign-in, splash and main shells with two standalone pages, almost all on the placeholder page,
 * and placeScreens then walks the finished tree and swaps in pages from the context's table.
 * Billing's routes come from the context's billing object when there is one, else from the default
 * functions here. Shells frame their children without adding to the path, so a route's full path
 * comes from its route ancestors alone.
 */
#include "router/app_routes.h"

#include "router/pages.h"

namespace tervane::app {

namespace {

using pages::placeholder;

// "/information": the documents screen, titled and filled from the extra data.
RouteNode informationRoute(const QString &name)
{
    // The path is the same for each caller while the name differs, so the sign-in and splash
    // copies can be told apart by name.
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
    // The documents screen sits beside the inner flow shell, so it gets the outer frame but not
    // the flow's.
    RouteNode outer = shellRoute(shells::auth, pages::authShell, {inner, informationRoute(QStringLiteral("information"))});
    const bool isPhone = !context.isDesktop;
    const auto isGuest = context.isGuest;
    // The callback is kept in the route and runs later, so it holds its own copies and not a
    // reference to the context. An empty isGuest counts as not a guest, and on the desktop isGuest
    // is not called; both give an instant page.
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
    // The tabs end up as "/home", billing's tab, "/orders", "/settings" and "/jivo_chat";
    // billing's must be appended between the two lists to keep that order.
    QList<RouteNode> tabs{route(QStringLiteral("/home"), placeholder, PageKind::fade)};
    // Without a billing object the defaults are used, so the buying tab exists either way.
    tabs.append(context.billing ? context.billing->mainTabRoutes(context.isDesktop)
                                : billingTabRoutes(context.isDesktop));
    tabs.append({
        route(QStringLiteral("/orders"), placeholder, PageKind::fade),
        route(QStringLiteral("/settings"), placeholder, PageKind::fade),
        route(QStringLiteral("/jivo_chat"), placeholder, PageKind::fade),
    });

    // "/filter", "/feedback" and "/result_check_proxy" each occur under more than one parent or on
    // their own; the full path keeps them apart.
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
    // These become siblings of the tab shell, not its children, so they open outside the tab
    // frame.
    children.append(context.billing ? context.billing->detailRoutes(context.isDesktop)
                                    : billingDetailRoutes(context.isDesktop));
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

// Billing's pages slide in on phones and appear at once elsewhere.
RouteNode billingRoute(const QString &path, bool isDesktop, QList<RouteNode> children = {})
{
    return route(path, placeholder, isDesktop ? PageKind::instant : PageKind::slide, std::move(children));
}

// "/payment", under it "/paymentMethods", under that "/web_payment" on the root navigator; made
// anew for each parent.
RouteNode paymentRoutes(bool isDesktop)
{
    // A new node is built on each call because every parent owns its subtree. Under "/balance" the
    // full path is "/balance/payment/paymentMethods/web_payment".
    RouteNode webPayment = route(QStringLiteral("/web_payment"), placeholder, PageKind::platformDefault);
    webPayment.onRootNavigator = true;
    return billingRoute(QStringLiteral("/payment"), isDesktop,
                        {billingRoute(QStringLiteral("/paymentMethods"), isDesktop, {webPayment})});
}

// Puts each screen of the table on its route; routes without one keep their page.
void placeScreens(QList<RouteNode> &nodes, const QString &parentPath, const ScreenTable &screens)
{
    for (RouteNode &node : nodes) {
        // A shell passes its parent's path on unchanged, while a route joins its own: "/my_proxy",
        // "/about_proxy" and "/result_check_proxy" add up to
        // "/my_proxy/about_proxy/result_check_proxy", the key looked up in the table.
        const QString full = node.isShell() ? parentPath : joinPath(parentPath, node.path);
        // A route that already has a page of its own, such as "/no-internet", is left alone even
        // if the table has an entry for its path.
        if (!node.isShell() && node.page == placeholder)
            node.page = screens.route(full);
        // Runs for shells and for routes with their own page too, since their children may still
        // need screens.
        placeScreens(node.children, full, screens);
    }
}

} // namespace

QList<RouteNode> billingTabRoutes(bool isDesktop)
{
    // On phones it fades like the other tabs; on the desktop it appears at once.
    return {route(QStringLiteral("/subsriptions"), placeholder, isDesktop ? PageKind::instant : PageKind::fade)};
}

QList<RouteNode> billingDetailRoutes(bool isDesktop)
{
    // The payment chain is repeated under "/operations" and "/balance", and again under
    // "/create_order/balance" below, so each copy is a child of the page it was opened from.
    QList<RouteNode> routes{
        billingRoute(QStringLiteral("/partner_program"), isDesktop),
        billingRoute(QStringLiteral("/operations"), isDesktop, {paymentRoutes(isDesktop)}),
        billingRoute(QStringLiteral("/balance"), isDesktop, {paymentRoutes(isDesktop)}),
    };
    // On the desktop the countries page is also reachable directly in the main shell; on phones it
    // exists only under "/create_order".
    if (isDesktop)
        routes.append(billingRoute(QStringLiteral("/countries"), isDesktop));
    routes.append(billingRoute(QStringLiteral("/create_order"), isDesktop,
                               {
                                   billingRoute(QStringLiteral("/countries"), isDesktop),
                                   billingRoute(QStringLiteral("/balance"), isDesktop, {paymentRoutes(isDesktop)}),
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
    // Has to follow the assembly: it edits nodes in place and must also reach the routes billing
    // supplied. The empty parent path makes top-level paths their own keys.
    placeScreens(routes, QString(), context.screens);
    return routes;
}

} // namespace tervane::app
