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
    // Proxy screens: "/home", "/home_desktop", "/orders", "/orders_desktop", "/my_proxy" and its
    // children; panel routes "/my_proxy", "/about_proxy", "/notes", "/local_proxy_form".
    // Settings and support: "/settings", "/jivo_chat", "/account", "/check_speed", ...; side panels
    // "personalSettings", "settingsDesktop", "chatBar".
    return screens;
}

} // namespace tervane::app
