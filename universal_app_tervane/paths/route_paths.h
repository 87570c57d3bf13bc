#pragma once

#include <QString>

// Every route's path, by area. A path is one segment of the route table; a nested route's location
// joins its parents' segments (paths::balance + paths::payment). The route table, the screen table,
// the stores that navigate and, through the Paths singleton (qml/shell/route_paths_type.h), the QML
// pages all read these lists, so a route is named in one place. They live apart from the areas
// because the areas navigate to each other's routes.
//
// Each list is X(name, path): the name is the C++ constant paths::name and the QML property
// Paths.name.

// The sign-in area. information is the documents page, in the sign-in and the splash shells.
#define TERVANE_AUTH_PATHS(X)                                                                      \
    X(login, "/login")                                                                             \
    X(registration, "/registration")                                                               \
    X(recoveryPassword, "/recovery_password")                                                      \
    X(enterCode, "/enter_code")                                                                    \
    X(information, "/information")

// Billing: buying, the balance with its payment pages and the partner programme. subscriptions is
// spelled so by the server's deep links.
#define TERVANE_BILLING_PATHS(X)                                                                   \
    X(subscriptions, "/subsriptions")                                                              \
    X(createOrder, "/create_order")                                                                \
    X(countries, "/countries")                                                                     \
    X(partnerProgram, "/partner_program")                                                          \
    X(operations, "/operations")                                                                   \
    X(balance, "/balance")                                                                         \
    X(payment, "/payment")                                                                         \
    X(paymentMethods, "/paymentMethods")                                                           \
    X(webPayment, "/web_payment")

// The developer area: the logs, the proxy checker and the speed test. resultCheckProxy is also
// under the proxy details.
#define TERVANE_DEBUG_PATHS(X)                                                                     \
    X(logs, "/logs")                                                                               \
    X(checkProxy, "/check_proxy")                                                                  \
    X(resultCheckProxy, "/result_check_proxy")                                                     \
    X(checkSpeed, "/check_speed")                                                                  \
    X(resultCheckSpeed, "/result_check_speed")

// The proxy area: the connect tab and the user's proxies. filter is under myProxy and under the
// speed test.
#define TERVANE_PROXY_PATHS(X)                                                                     \
    X(home, "/home")                                                                               \
    X(homeDesktop, "/home_desktop")                                                                \
    X(myProxy, "/my_proxy")                                                                        \
    X(action, "/action")                                                                           \
    X(aboutProxy, "/about_proxy")                                                                  \
    X(notes, "/notes")                                                                             \
    X(localProxyForm, "/local_proxy_form")                                                         \
    X(filter, "/filter")

// The settings area: the hub, the account and the user's preferences.
#define TERVANE_SETTINGS_PATHS(X)                                                                  \
    X(settings, "/settings")                                                                       \
    X(account, "/account")                                                                         \
    X(changePassword, "/change_password")                                                          \
    X(typeProxy, "/type_proxy")                                                                    \
    X(notifications, "/notifications")                                                             \
    X(tags, "/tags")                                                                               \
    X(language, "/language")                                                                       \
    X(acceptIp, "/accept_ip")

// The program's frame itself.
#define TERVANE_SHELL_PATHS(X) X(noInternet, "/no-internet")

// The orders.
#define TERVANE_SHOP_PATHS(X)                                                                      \
    X(orders, "/orders")                                                                           \
    X(ordersDesktop, "/orders_desktop")

// The splash area: the start, the consent pages and the update page.
#define TERVANE_SPLASH_PATHS(X)                                                                    \
    X(splash, "/splash")                                                                           \
    X(privacyPolicy, "/privacy_policy")                                                            \
    X(notificationPermission, "/notificationPermission")                                           \
    X(forceUpdate, "/force_update")

// Support: the chat tab, the FAQ and the feedback form.
#define TERVANE_SUPPORT_PATHS(X)                                                                   \
    X(jivoChat, "/jivo_chat")                                                                      \
    X(faq, "/faq")                                                                                 \
    X(feedback, "/feedback")

#define TERVANE_ROUTE_PATHS(X)                                                                     \
    TERVANE_AUTH_PATHS(X)                                                                          \
    TERVANE_BILLING_PATHS(X)                                                                       \
    TERVANE_DEBUG_PATHS(X)                                                                         \
    TERVANE_PROXY_PATHS(X)                                                                         \
    TERVANE_SETTINGS_PATHS(X)                                                                      \
    TERVANE_SHELL_PATHS(X)                                                                         \
    TERVANE_SHOP_PATHS(X)                                                                          \
    TERVANE_SPLASH_PATHS(X)                                                                        \
    TERVANE_SUPPORT_PATHS(X)

namespace tervane::app::paths {

#define TERVANE_ROUTE_PATH_CONSTANT(name, path) inline const QString name = QStringLiteral(path);
TERVANE_ROUTE_PATHS(TERVANE_ROUTE_PATH_CONSTANT)
#undef TERVANE_ROUTE_PATH_CONSTANT

} // namespace tervane::app::paths
