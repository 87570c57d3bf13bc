#pragma once

// The C++ types the shop views know by name.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "app/logic/billing/subscriptions_store.h"
#include "qml/shop/copy_order_id_state.h"
#include "qml/shop/shop_format.h"

// One formatter per engine, on the system clock; tests give it their own clock.
struct ShopFormatForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ShopFormat)
    QML_NAMED_ELEMENT(ShopFormat)
    QML_SINGLETON
public:
    static tervane::app::ShopFormat *create(QQmlEngine *, QJSEngine *) { return new tervane::app::ShopFormat(); }
};

struct CopyOrderIdStateForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::CopyOrderIdState)
    QML_NAMED_ELEMENT(CopyOrderIdState)
};

