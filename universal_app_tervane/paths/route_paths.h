#pragma once

#include "paths/auth_paths.h"
#include "paths/billing_paths.h"
#include "paths/debug_paths.h"
#include "paths/proxy_paths.h"
#include "paths/settings_paths.h"
#include "paths/shell_paths.h"
#include "paths/shop_paths.h"
#include "paths/splash_paths.h"
#include "paths/support_paths.h"

#include <QString>

// Every route's path, by area. A path is one segment of the route table; a nested route's location
// joins its parents' segments (paths::balance + paths::payment). The route table, the screen table,
// the stores that navigate and, through the Paths singleton (qml/shell/route_paths_type.h), the QML
// pages all read these lists, so a route is named in one place. They live apart from the areas
// because the areas navigate to each other's routes.
//
// Each area keeps its list in its own header here, so a new route is one line of its area's list:
// X(name, path), where the name is the C++ constant paths::name and the QML property Paths.name.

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
