#pragma once

#include <QString>

// The sign-in area's routes. A path is one segment of the route table; a nested route's location
// joins its parents' segments.
namespace tervane::app::paths {

inline const QString login = QStringLiteral("/login");
inline const QString registration = QStringLiteral("/registration");
inline const QString recoveryPassword = QStringLiteral("/recovery_password");
inline const QString enterCode = QStringLiteral("/enter_code");
// The documents page, in the sign-in shell and in the splash shell.
inline const QString information = QStringLiteral("/information");

} // namespace tervane::app::paths
