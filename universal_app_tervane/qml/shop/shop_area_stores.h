#pragma once

// The shop area's own stores as its views read them, and their QML types. A page declares a
// ShopAreaStores over its scope and reads each store by its typed property; a miss answers null,
// or is raised naming the missing class with requireAll. A store that views of other areas read
// too is in ShellStores (app/shell/shell_stores.h) instead.

#include "app/logic/billing/subscriptions_store.h"
#include "app/shell/scope_stores.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

class ShopAreaStores : public tervane::app::AreaStores {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tervane::app::SubscriptionsStore *subscriptionsStore READ subscriptionsStore NOTIFY changed)
public:
    using AreaStores::AreaStores;

    [[nodiscard]] SubscriptionsStore *subscriptionsStore() const { return resolve<SubscriptionsStore>(); }
};

} // namespace tervane::app

struct SubscriptionsStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::SubscriptionsStore)
    QML_NAMED_ELEMENT(SubscriptionsStore)
    QML_UNCREATABLE("Made by the main shell")
};
