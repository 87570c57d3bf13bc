#pragma once

// The sign-in state as the sign-in views know it.

#include "app/logic/auth/auth_store.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

struct AuthStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::AuthStore)
    QML_NAMED_ELEMENT(AuthStore)
    QML_UNCREATABLE("Made by the sign-in shell")
};
