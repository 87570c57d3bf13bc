#pragma once

// The settings area's own stores as its views read them, and their QML types. A page declares a
// SettingsAreaStores over its scope and reads each store by its typed property; a miss answers null,
// or is raised naming the missing class with requireAll. A store that views of other areas read
// too is in ShellStores (app/shell/shell_stores.h) instead.

#include "app/logic/locale/locale_store.h"
#include "app/shell/scope_stores.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

class SettingsAreaStores : public tervane::app::AreaStores {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tervane::app::LocaleStore *localeStore READ localeStore NOTIFY changed)
public:
    using AreaStores::AreaStores;

    [[nodiscard]] LocaleStore *localeStore() const { return resolve<LocaleStore>(); }
};

} // namespace tervane::app

struct LocaleStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::LocaleStore)
    QML_NAMED_ELEMENT(LocaleStore)
    QML_UNCREATABLE("Made by the root view")
};
