#pragma once

#include <QString>

// The settings area's routes: the hub, the account and the user's preferences.
namespace tervane::app::paths {

inline const QString settings = QStringLiteral("/settings");
inline const QString account = QStringLiteral("/account");
inline const QString changePassword = QStringLiteral("/change_password");
inline const QString typeProxy = QStringLiteral("/type_proxy");
inline const QString notifications = QStringLiteral("/notifications");
inline const QString tags = QStringLiteral("/tags");
inline const QString language = QStringLiteral("/language");
inline const QString acceptIp = QStringLiteral("/accept_ip");

} // namespace tervane::app::paths
