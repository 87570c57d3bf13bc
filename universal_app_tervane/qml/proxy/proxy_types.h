#pragma once

// The proxy state as the proxy views know it.

#include "app/logic/connect_tab_format/connect_tab_format.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// One formatter per engine, on the system clock; tests give it their own clock.
struct ConnectTabFormatForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ConnectTabFormat)
    QML_NAMED_ELEMENT(ConnectTabFormat)
    QML_SINGLETON
public:
    static tervane::app::ConnectTabFormat *create(QQmlEngine *, QJSEngine *) { return new tervane::app::ConnectTabFormat(); }
};
