#pragma once

// The sign-in area's own stores as its views read them, and their QML types. A page declares a
// AuthAreaStores over its scope and reads each store by its typed property; a miss answers null,
// or is raised naming the missing class with requireAll. A store that views of other areas read
// too is in ShellStores (app/shell/shell_stores.h) instead.

#include "app/logic/auth/auth_store.h"
#include "app/shell/scope_stores.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

class AuthAreaStores : public tervane::app::AreaStores {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tervane::app::AuthStore *authStore READ authStore NOTIFY changed)
public:
    using AreaStores::AreaStores;

    [[nodiscard]] AuthStore *authStore() const { return resolve<AuthStore>(); }
};

} // namespace tervane::app

struct AuthStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::AuthStore)
    QML_NAMED_ELEMENT(AuthStore)
    QML_UNCREATABLE("Made by the sign-in shell")
};
