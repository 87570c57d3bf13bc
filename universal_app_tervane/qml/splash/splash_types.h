/*
 * Registers two C++ stores as named QML types, so views can declare typed properties for them
 * while QML itself cannot create one.
 */
#pragma once

// The splash flow as the splash views know it.

#include "app/logic/splash/splash_store.h"
#include "app/logic/splash/version_check_service.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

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
