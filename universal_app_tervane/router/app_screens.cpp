#include "router/screen_table.h"

namespace tervane::app {

ScreenTable appScreens()
{
    ScreenTable screens;
    // One line per screen that is part of the program, grouped by area; see screen_table.h.
    // Sign-in and splash ("/force_update" is never opened by the desktop build).
    const QString signIn = QStringLiteral("qrc:/Tervane/Auth/AuthFlow.qml");
    screens.setRoute(QStringLiteral("/login"), signIn);
    screens.setRoute(QStringLiteral("/registration"), signIn);
    screens.setRoute(QStringLiteral("/recovery_password"), signIn);
    screens.setRoute(QStringLiteral("/enter_code"), signIn);
    screens.setRoute(QStringLiteral("/information"), QStringLiteral("qrc:/Tervane/Auth/DocumentsPage.qml"));
    const QString splash = QStringLiteral("qrc:/Tervane/Splash/SplashRoutePage.qml");
    screens.setRoute(QStringLiteral("/splash"), splash);
    screens.setRoute(QStringLiteral("/privacy_policy"), splash);
    screens.setRoute(QStringLiteral("/notificationPermission"), splash);
    const QString home = QStringLiteral("qrc:/Tervane/Proxy/HomeRoutePage.qml");
    screens.setRoute(QStringLiteral("/home"), home);
    screens.setRoute(QStringLiteral("/home_desktop"), home);
    const QString myProxy = QStringLiteral("qrc:/Tervane/Proxy/MyProxyRoutePage.qml");
    screens.setRoute(QStringLiteral("/my_proxy"), myProxy);
    screens.setPanelRoute(QStringLiteral("/my_proxy"), myProxy);
    screens.setRoute(QStringLiteral("/my_proxy/action"), QStringLiteral("qrc:/Tervane/Proxy/ActionProxyRoutePage.qml"));
    // The proxy details, notes and local-proxy form: pages nested under "/my_proxy" on phones,
    // pages of the side panel's navigator on the desktop.
    const QString aboutProxy = QStringLiteral("qrc:/Tervane/Proxy/AboutProxyRoutePage.qml");
    screens.setRoute(QStringLiteral("/my_proxy/about_proxy"), aboutProxy);
    screens.setPanelRoute(QStringLiteral("/about_proxy"), aboutProxy);
    const QString notes = QStringLiteral("qrc:/Tervane/Proxy/NotesRoutePage.qml");
    screens.setRoute(QStringLiteral("/my_proxy/notes"), notes);
    screens.setPanelRoute(QStringLiteral("/notes"), notes);
    const QString localProxyForm = QStringLiteral("qrc:/Tervane/Proxy/LocalProxyFormRoutePage.qml");
    screens.setRoute(QStringLiteral("/my_proxy/local_proxy_form"), localProxyForm);
    screens.setPanelRoute(QStringLiteral("/local_proxy_form"), localProxyForm);
    // The proxy filter.
    // Buying and the orders.
    // Settings, account, allowed addresses and tags.
    // Developer screens, the proxy checker and the speed test.
    // Support: tickets, FAQ and feedback.
    // Billing: balance, operations, payment and the partner programme.
    return screens;
}

} // namespace tervane::app
