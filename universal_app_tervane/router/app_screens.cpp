/*
 * Fills a table that links places in the program to the QML pages shown there. Routes are keyed by
 * full path, which must match what placeScreens in app_routes.cpp builds by joining parent paths;
 * a key that matches no route leaves that route on its placeholder. Pages that also open in the
 * side panel's navigator get a second entry under a shorter path, and whole side panels are keyed
 * by a plain name. Several keys may share one page.
 */
#include "router/screen_table.h"

namespace tervane::app {

// Builds a new table on each call and hands it over by value. A new screen needs its route
// declared in the route tree as well, because an entry here creates no route.
ScreenTable appScreens()
{
    ScreenTable screens;
    // One line per screen that is part of the program, grouped by area; see screen_table.h.
    // Sign-in, splash and the update page.
    screens.setRoute(QStringLiteral("/login"), QStringLiteral("qrc:/Tervane/Auth/LoginRoutePage.qml"));
    screens.setRoute(QStringLiteral("/registration"), QStringLiteral("qrc:/Tervane/Auth/RegistrationRoutePage.qml"));
    screens.setRoute(QStringLiteral("/recovery_password"),
                     QStringLiteral("qrc:/Tervane/Auth/RecoveryPasswordRoutePage.qml"));
    screens.setRoute(QStringLiteral("/enter_code"), QStringLiteral("qrc:/Tervane/Auth/EnterCodeRoutePage.qml"));
    // One entry serves both documents routes, in the sign-in shell and in the splash shell,
    // because shells add nothing to the path and both resolve to "/information".
    screens.setRoute(QStringLiteral("/information"), QStringLiteral("qrc:/Tervane/Auth/DocumentsPage.qml"));
    screens.setRoute(QStringLiteral("/splash"), QStringLiteral("qrc:/Tervane/Splash/SplashRoutePage.qml"));
    screens.setRoute(QStringLiteral("/privacy_policy"), QStringLiteral("qrc:/Tervane/Splash/TermsRoutePage.qml"));
    // The key must repeat the route's spelling exactly, capital letter included; its neighbours
    // use underscores.
    screens.setRoute(QStringLiteral("/notificationPermission"),
                     QStringLiteral("qrc:/Tervane/Splash/NotificationPermissionRoutePage.qml"));
    // "/no-internet" has no entry in this table, since its route is declared with its page already
    // set.
    screens.setRoute(QStringLiteral("/force_update"), QStringLiteral("qrc:/Tervane/Splash/ForceUpdatePage.qml"));
    // The phone tab and the desktop route share one page, so a change to it shows in both places.
    const QString home = QStringLiteral("qrc:/Tervane/Proxy/HomeRoutePage.qml");
    screens.setRoute(QStringLiteral("/home"), home);
    screens.setRoute(QStringLiteral("/home_desktop"), home);
    const QString myProxy = QStringLiteral("qrc:/Tervane/Proxy/MyProxyRoutePage.qml");
    screens.setRoute(QStringLiteral("/my_proxy"), myProxy);
    // The same page is registered twice because routes and panel pages are separate entries;
    // setting one does not set the other.
    screens.setPanelRoute(QStringLiteral("/my_proxy"), myProxy);
    screens.setRoute(QStringLiteral("/my_proxy/action"), QStringLiteral("qrc:/Tervane/Proxy/ActionProxyRoutePage.qml"));
    // The proxy details, notes and local-proxy form: pages nested under "/my_proxy" on phones,
    // pages of the side panel's navigator on the desktop.
    const QString aboutProxy = QStringLiteral("qrc:/Tervane/Proxy/AboutProxyRoutePage.qml");
    screens.setRoute(QStringLiteral("/my_proxy/about_proxy"), aboutProxy);
    // The panel key drops the "/my_proxy" parent that the route key needs: there the page is
    // addressed by its own path. Notes and the local-proxy form below follow the same pattern.
    screens.setPanelRoute(QStringLiteral("/about_proxy"), aboutProxy);
    const QString notes = QStringLiteral("qrc:/Tervane/Proxy/NotesRoutePage.qml");
    screens.setRoute(QStringLiteral("/my_proxy/notes"), notes);
    screens.setPanelRoute(QStringLiteral("/notes"), notes);
    const QString localProxyForm = QStringLiteral("qrc:/Tervane/Proxy/LocalProxyFormRoutePage.qml");
    screens.setRoute(QStringLiteral("/my_proxy/local_proxy_form"), localProxyForm);
    screens.setPanelRoute(QStringLiteral("/local_proxy_form"), localProxyForm);
    // The proxy filter.
    const QString proxyFilter = QStringLiteral("qrc:/Tervane/Proxy/FilterRoutePage.qml");
    // Two "/filter" routes exist, under "/my_proxy" and under "/check_speed". Each needs its own
    // full key, though both show the same page.
    screens.setRoute(QStringLiteral("/my_proxy/filter"), proxyFilter);
    screens.setRoute(QStringLiteral("/check_speed/filter"), proxyFilter);
    // Buying and the orders.
    const QString orders = QStringLiteral("qrc:/Tervane/Shop/OrdersRoutePage.qml");
    // As with the home page, the tab and its desktop counterpart are different routes on one page.
    screens.setRoute(QStringLiteral("/orders"), orders);
    screens.setRoute(QStringLiteral("/orders_desktop"), orders);
    // The buy tab shows the product list on phones and the checkout on the desktop.
    screens.setRoute(QStringLiteral("/subsriptions"), QStringLiteral("qrc:/Tervane/Shop/SubscriptionsTabPage.qml"));
    screens.setRoute(QStringLiteral("/create_order"), QStringLiteral("qrc:/Tervane/Shop/CreateOrderRoutePage.qml"));
    const QString countries = QStringLiteral("qrc:/Tervane/Shop/CountriesRoutePage.qml");
    // The first key serves the route that billingDetailRoutes adds only on the desktop, the second
    // the one under "/create_order", which is there on every device. On phones the first simply
    // goes unused.
    screens.setRoute(QStringLiteral("/countries"), countries);
    screens.setRoute(QStringLiteral("/create_order/countries"), countries);
    // Settings, account, allowed addresses and tags.
    const QString settings = QStringLiteral("qrc:/Tervane/Settings/SettingsRoutePage.qml");
    screens.setRoute(QStringLiteral("/settings"), settings);
    // Side panels are looked up by name, not by path, hence no leading slash. The settings page is
    // used both as a route and as a panel.
    screens.setSidePanel(QStringLiteral("settingsDesktop"), settings);
    screens.setRoute(QStringLiteral("/account"), QStringLiteral("qrc:/Tervane/Settings/AccountRoutePage.qml"));
    // The route is declared as "/change_password" inside "/account", so the key carries both
    // parts.
    screens.setRoute(QStringLiteral("/account/change_password"),
                     QStringLiteral("qrc:/Tervane/Settings/ChangePasswordRoutePage.qml"));
    screens.setRoute(QStringLiteral("/type_proxy"), QStringLiteral("qrc:/Tervane/Settings/TypeProxyRoutePage.qml"));
    screens.setRoute(QStringLiteral("/notifications"),
                     QStringLiteral("qrc:/Tervane/Settings/SettingsNotificationsRoutePage.qml"));
    screens.setRoute(QStringLiteral("/language"), QStringLiteral("qrc:/Tervane/Settings/LanguageRoutePage.qml"));
    screens.setRoute(QStringLiteral("/accept_ip"), QStringLiteral("qrc:/Tervane/Settings/AccessIpRoutePage.qml"));
    screens.setRoute(QStringLiteral("/tags"), QStringLiteral("qrc:/Tervane/Settings/TagsProxyRoutePage.qml"));
    // This page is registered as a side panel only; no route in this table shows it.
    screens.setSidePanel(QStringLiteral("personalSettings"),
                         QStringLiteral("qrc:/Tervane/Settings/PersonalDesktopRoutePage.qml"));
    // Developer screens, the proxy checker and the speed test.
    screens.setRoute(QStringLiteral("/logs"), QStringLiteral("qrc:/Tervane/Settings/LogsRoutePage.qml"));
    screens.setRoute(QStringLiteral("/check_proxy"), QStringLiteral("qrc:/Tervane/Settings/CheckProxyRoutePage.qml"));
    // One result page for the checker's own check and for the proxy details' check.
    const QString checkResult = QStringLiteral("qrc:/Tervane/Settings/ResultCheckProxyRoutePage.qml");
    // The result route is nested at different depths, once under "/check_proxy" and once under
    // "/my_proxy/about_proxy", so a single key could not cover both.
    screens.setRoute(QStringLiteral("/check_proxy/result_check_proxy"), checkResult);
    screens.setRoute(QStringLiteral("/my_proxy/about_proxy/result_check_proxy"), checkResult);
    screens.setRoute(QStringLiteral("/check_speed"), QStringLiteral("qrc:/Tervane/Settings/CheckSpeedRoutePage.qml"));
    screens.setRoute(QStringLiteral("/check_speed/result_check_speed"),
                     QStringLiteral("qrc:/Tervane/Settings/ResultCheckSpeedRoutePage.qml"));
    // Support: tickets, FAQ and feedback.
    screens.setRoute(QStringLiteral("/jivo_chat"), QStringLiteral("qrc:/Tervane/Support/ContactChatRoutePage.qml"));
    // The support tab and this panel use different pages, so a change to one does not reach the
    // other.
    screens.setSidePanel(QStringLiteral("chatBar"), QStringLiteral("qrc:/Tervane/Support/TicketsPanelRoutePage.qml"));
    screens.setRoute(QStringLiteral("/faq"), QStringLiteral("qrc:/Tervane/Support/FAQRoutePage.qml"));
    const QString feedback = QStringLiteral("qrc:/Tervane/Support/FeedbackRoutePage.qml");
    // Feedback opens from the FAQ as its child or directly as a page of the main shell; both keys
    // lead to the same form.
    screens.setRoute(QStringLiteral("/faq/feedback"), feedback);
    screens.setRoute(QStringLiteral("/feedback"), feedback);
    // Billing: balance, operations, payment and the partner programme.
    screens.setRoute(QStringLiteral("/partner_program"), QStringLiteral("qrc:/Tervane/Billing/PartnerProgramRoutePage.qml"));
    // These are the three parents that carry the payment chain in billingDetailRoutes. Each pass
    // adds four keys, twelve in all; a new parent for the chain must be added here too, or its
    // pages stay placeholders.
    for (const QString &balance : {QStringLiteral("/balance"), QStringLiteral("/operations"),
                                  QStringLiteral("/create_order/balance")}) {
        // "/operations" shares the balance page and has no page of its own.
        screens.setRoute(balance, QStringLiteral("qrc:/Tervane/Billing/BalanceRoutePage.qml"));
        screens.setRoute(balance + QLatin1String("/payment"), QStringLiteral("qrc:/Tervane/Billing/PaymentRoutePage.qml"));
        screens.setRoute(balance + QLatin1String("/payment/paymentMethods"),
                         QStringLiteral("qrc:/Tervane/Billing/PaymentMethodsRoutePage.qml"));
        // The last pass yields "/create_order/balance/payment/paymentMethods/web_payment", the
        // deepest path in the table.
        screens.setRoute(balance + QLatin1String("/payment/paymentMethods/web_payment"),
                         QStringLiteral("qrc:/Tervane/Billing/WebPaymentScreen.qml"));
    }
    return screens;
}

} // namespace tervane::app
