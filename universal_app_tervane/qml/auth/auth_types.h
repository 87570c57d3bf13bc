#pragma once

// The sign-in state as the sign-in views know it.

#include "app/logic/auth/auth_store.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The sign-in forms, read scoped: AuthFlows.VariationAuthFlowScreen.login.
namespace AuthFlowsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::app::auth_flow)
QML_NAMED_ELEMENT(AuthFlows)
} // namespace AuthFlowsForeign

struct AuthStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::AuthStore)
    QML_NAMED_ELEMENT(AuthStore)
    QML_UNCREATABLE("Made by the sign-in shell")
};
