#pragma once

#include <QString>

// The proxy area's routes: the connect tab and the user's proxies.
namespace tervane::app::paths {

inline const QString home = QStringLiteral("/home");
inline const QString homeDesktop = QStringLiteral("/home_desktop");
inline const QString myProxy = QStringLiteral("/my_proxy");
inline const QString action = QStringLiteral("/action");
inline const QString aboutProxy = QStringLiteral("/about_proxy");
inline const QString notes = QStringLiteral("/notes");
inline const QString localProxyForm = QStringLiteral("/local_proxy_form");
// The proxy filter, under "/my_proxy" and under the speed test.
inline const QString filter = QStringLiteral("/filter");

} // namespace tervane::app::paths
