/*
 * Declares the sign-in part of the program: its nested shells, the screens on them and the store
 * it provides. authArea() hands the three functions over as pointers; authRoutes lays out the
 * paths with placeholders and authScreens puts a page on each of those paths. authProviders
 * answers only for the auth shell, and its factory calls makeAuthStore when the store is built.
 */
#include "areas/auth_area.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/auth/auth_service.h"
#include "app/logic/auth/auth_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "areas/shell_wiring.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"

namespace tervane::app {

namespace {

using pages::placeholder;

void authRoutes(RouteSlots &table, const RouteContext &context)
{
    RouteNode inner = shellRoute(shells::authFlow, pages::authFlowShell,
                                 {
                                     route(paths::login, placeholder),
                                     route(paths::registration, placeholder),
                                     route(paths::recoveryPassword, placeholder),
                                     route(paths::enterCode, placeholder),
                                 });
    // The documents page sits beside the inner shell, not in it, so it gets the outer shell's
    // frame without that of the form pages.
    RouteNode outer = shellRoute(shells::auth, pages::authShell,
                                 {inner, namedRoute(paths::information, QStringLiteral("information"), placeholder,
                                                    PageKind::slide)});
    const bool isPhone = !context.isDesktop;
    const auto isGuest = context.isGuest;
    // The kind is worked out at each call, since the guest state can change after the table is
    // built. It is a slide only for a guest on a phone; a desktop, a user who is no guest, or a
    // context without an isGuest callable gives the instant kind.
    outer.resolveKind = [isPhone, isGuest] {
        return isPhone && isGuest && isGuest() ? PageKind::slide : PageKind::instant;
    };
    table.topLevel.append(outer);
}

void authScreens(ScreenTable &screens)
{
    const auto form = needs<AuthStore, DebugStore, LogoStoreFactory>();
    screens.setRoute(paths::login, QStringLiteral("qrc:/Tervane/Auth/LoginRoutePage.qml"), form);
    screens.setRoute(paths::registration, QStringLiteral("qrc:/Tervane/Auth/RegistrationRoutePage.qml"), form);
    screens.setRoute(paths::recoveryPassword, QStringLiteral("qrc:/Tervane/Auth/RecoveryPasswordRoutePage.qml"), form);
    screens.setRoute(paths::enterCode, QStringLiteral("qrc:/Tervane/Auth/EnterCodeRoutePage.qml"), form);
    // In the sign-in shell and in the splash shell alike.
    screens.setRoute(paths::information, QStringLiteral("qrc:/Tervane/Auth/DocumentsPage.qml"),
                     needs<DirectoryStore>());
}

QList<ShellProvider> authProviders(const QString &shell, const ShellWiring &wiring)
{
    if (shell != shells::auth)
        return {};
    // Built on first lookup with the localisation in force then; its fields go with the shell.
    return {provide<AuthStore>([wiring](ShellScope &) { return makeAuthStore(wiring); },
                               [](AuthStore &store) { store.disposeControllers(); })};
}

} // namespace

Area authArea()
{
    return {.name = "auth", .routes = authRoutes, .screens = authScreens, .providers = authProviders};
}

AuthStore *makeAuthStore(const ShellWiring &wiring)
{
    auto *locator = wiring.locator;
    // The services are passed as raw pointers, so they stay owned by the container. MainService is
    // looked up by the closure only when the store asks for it, and the container must therefore
    // outlive the store.
    return new AuthStore(locator->get<AuthService>().get(), locator->get<SessionService>().get(),
                         locator->get<shared::LocalizationService>()->localizations(), *wiring.navigation,
                         [locator] { return locator->get<MainService>(); });
}

} // namespace tervane::app
