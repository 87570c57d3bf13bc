/*
 * Maps each sign-in form to its route path.
 */
#include "app/logic/auth/variation_auth_flow_screen.h"

#include "paths/route_paths.h"

namespace tervane::app {

QString routeOf(VariationAuthFlowScreen screen)
{
    switch (screen) {
    case VariationAuthFlowScreen::login:
        return paths::login;
    case VariationAuthFlowScreen::registration:
        return paths::registration;
    case VariationAuthFlowScreen::recoveryPassword:
        return paths::recoveryPassword;
    case VariationAuthFlowScreen::enterCode:
        return paths::enterCode;
    }
    // Reached only by a value outside the enumerators, since each case returns; it falls back to
    // the login route.
    return paths::login;
}

} // namespace tervane::app

#include "moc_variation_auth_flow_screen.cpp"
