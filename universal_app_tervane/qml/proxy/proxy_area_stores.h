#pragma once

// The proxy area's own stores as its views read them, and their QML types. A page declares a
// ProxyAreaStores over its scope and reads each store by its typed property; a miss answers null,
// or is raised naming the missing class with requireAll. A store that views of other areas read
// too is in ShellStores (app/shell/shell_stores.h) instead.

#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/shell/scope_stores.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

class ProxyAreaStores : public tervane::app::AreaStores {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tervane::app::LocalProxyFormFactory *localProxyFormFactory READ localProxyFormFactory NOTIFY changed)
public:
    using AreaStores::AreaStores;

    [[nodiscard]] LocalProxyFormFactory *localProxyFormFactory() const { return resolve<LocalProxyFormFactory>(); }
};

} // namespace tervane::app

struct LocalProxyFormFactoryForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::LocalProxyFormFactory)
    QML_NAMED_ELEMENT(LocalProxyFormFactory)
    QML_UNCREATABLE("Made by the main shell")
};
