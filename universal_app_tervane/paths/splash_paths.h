#pragma once

#include <QString>

// The splash area's routes: the start, the consent pages and the update page.
namespace tervane::app::paths {

inline const QString splash = QStringLiteral("/splash");
inline const QString privacyPolicy = QStringLiteral("/privacy_policy");
inline const QString notificationPermission = QStringLiteral("/notificationPermission");
inline const QString forceUpdate = QStringLiteral("/force_update");

} // namespace tervane::app::paths
