#pragma once

// The splash area's own stores as its views read them, and their QML types. A page declares a
// SplashAreaStores over its scope and reads each store by its typed property; a miss answers null,
// or is raised naming the missing class with requireAll. A store that views of other areas read
// too is in ShellStores (app/shell/shell_stores.h) instead.

#include "app/logic/splash/splash_store.h"
#include "app/logic/splash/version_check_service.h"
#include "app/shell/scope_stores.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

class SplashAreaStores : public tervane::app::AreaStores {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tervane::app::SplashStore *splashStore READ splashStore NOTIFY changed)
    Q_PROPERTY(tervane::app::VersionCheckService *versionCheck READ versionCheck NOTIFY changed)
public:
    using AreaStores::AreaStores;

    [[nodiscard]] SplashStore *splashStore() const { return resolve<SplashStore>(); }
    [[nodiscard]] VersionCheckService *versionCheck() const { return resolve<VersionCheckService>(); }
};

} // namespace tervane::app

struct SplashStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::SplashStore)
    QML_NAMED_ELEMENT(SplashStore)
    QML_UNCREATABLE("Made by the splash shell")
};

struct VersionCheckServiceForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::VersionCheckService)
    QML_NAMED_ELEMENT(VersionCheckService)
    QML_UNCREATABLE("Made by the container")
};
