#pragma once

#include <QString>

// The orders' routes.
namespace tervane::app::paths {

inline const QString orders = QStringLiteral("/orders");
inline const QString ordersDesktop = QStringLiteral("/orders_desktop");

} // namespace tervane::app::paths
