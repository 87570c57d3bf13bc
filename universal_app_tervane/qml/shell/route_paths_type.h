#pragma once

#include "paths/route_paths.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Each route's path as the pages name it: Paths.login, Paths.operations + Paths.payment. One
// constant property per entry of the C++ list, so the pages read the very constants the route table
// is built from.
class RoutePathsSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Paths)
    QML_SINGLETON

#define TERVANE_ROUTE_PATH_PROPERTY(name, path)                                                    \
    Q_PROPERTY(QString name READ name CONSTANT)                                                    \
                                                                                                   \
public:                                                                                            \
    [[nodiscard]] static QString name() { return tervane::app::paths::name; }                      \
                                                                                                   \
private:
    TERVANE_ROUTE_PATHS(TERVANE_ROUTE_PATH_PROPERTY)
#undef TERVANE_ROUTE_PATH_PROPERTY
};
