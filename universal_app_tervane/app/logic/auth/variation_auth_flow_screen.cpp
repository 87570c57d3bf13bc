#include "app/logic/auth/variation_auth_flow_screen.h"

namespace tervane::app {

QString routeOf(VariationAuthFlowScreen screen)
{
    switch (screen) {
    case VariationAuthFlowScreen::login:
        return QStringLiteral("/login");
    case VariationAuthFlowScreen::registration:
        return QStringLiteral("/registration");
    case VariationAuthFlowScreen::recoveryPassword:
        return QStringLiteral("/recovery_password");
    case VariationAuthFlowScreen::enterCode:
        return QStringLiteral("/enter_code");
    }
    return QStringLiteral("/login");
}

} // namespace tervane::app

#include "moc_variation_auth_flow_screen.cpp"
