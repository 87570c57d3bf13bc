#pragma once

#include <QObject>
#include <QString>

namespace tervane::app::auth_flow {
Q_NAMESPACE

// The four sign-in forms, each shown by its own route.
enum class VariationAuthFlowScreen { login, registration, recoveryPassword, enterCode };
Q_ENUM_NS(VariationAuthFlowScreen)

} // namespace tervane::app::auth_flow

namespace tervane::app {

using VariationAuthFlowScreen = auth_flow::VariationAuthFlowScreen;

// "/login", "/registration", "/recovery_password" or "/enter_code".
[[nodiscard]] QString routeOf(VariationAuthFlowScreen screen);

} // namespace tervane::app
