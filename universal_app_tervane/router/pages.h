#pragma once

#include <QString>

// The QML components the route table shows. Screens that are not part of the program yet show the
// placeholder page, which names the route's path.
namespace tervane::app::pages {

inline const QString placeholder = QStringLiteral("qrc:/Tervane/Shell/PlaceholderPage.qml");
inline const QString routeError = QStringLiteral("qrc:/Tervane/Shell/RouteErrorPage.qml");
inline const QString noInternet = QStringLiteral("qrc:/Tervane/Shell/NoInternetPage.qml");

// Shell frames.
inline const QString authShell = QStringLiteral("qrc:/Tervane/Shell/AuthShell.qml");
inline const QString authFlowShell = QStringLiteral("qrc:/Tervane/Shell/AuthFlowShell.qml");
inline const QString splashShell = QStringLiteral("qrc:/Tervane/Shell/SplashShell.qml");
inline const QString permissionShell = QStringLiteral("qrc:/Tervane/Shell/PermissionShell.qml");
inline const QString mainShell = QStringLiteral("qrc:/Tervane/Shell/MainShell.qml");
inline const QString mainTabShell = QStringLiteral("qrc:/Tervane/Shell/MainTabShell.qml");

} // namespace tervane::app::pages

// Shell ids, also the names of their provider lists.
namespace tervane::app::shells {

inline const QString root = QStringLiteral("root");
inline const QString auth = QStringLiteral("auth");
inline const QString authFlow = QStringLiteral("authFlow");
inline const QString splash = QStringLiteral("splash");
inline const QString permission = QStringLiteral("permission");
inline const QString main = QStringLiteral("main");
inline const QString mainTab = QStringLiteral("mainTab");

} // namespace tervane::app::shells
