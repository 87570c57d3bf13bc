#pragma once

#include "router/router.h"

#include <QtQml/qqmlregistration.h>

// The router's page entry as the pages name it: `required property routeEntry routeEntry`.
struct RouteEntryForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::RouteEntry)
    QML_VALUE_TYPE(routeEntry)
};
