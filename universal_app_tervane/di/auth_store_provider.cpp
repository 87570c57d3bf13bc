/*
 * Describes to the sign-in shell how its store is made and released: the provider pairs a creation
 * function with a disposal function under one type name.
 */
#include "di/auth_store_provider.h"

#include "app/logic/auth/auth_service.h"
#include "app/logic/auth/auth_store.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "di/shell_providers.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"

namespace tervane::app {

ShellProvider authStoreProvider(const ShellWiring &wiring)
{
    ShellProvider provider;
    provider.type = QStringLiteral("AuthStore");
    // Captures two pointers, not the wiring itself, so container and navigation must outlive the
    // provider. MainService is looked up only when the store calls the last function.
    provider.create = [locator = wiring.locator, navigation = wiring.navigation](ShellScope &) -> QObject * {
        return new AuthStore(locator->get<AuthService>().get(), locator->get<SessionService>().get(),
                             locator->get<shared::LocalizationService>()->localizations(), *navigation,
                             [locator] { return locator->get<MainService>(); });
    };
    provider.dispose = [](QObject *store) { static_cast<AuthStore *>(store)->disposeControllers(); };
    return provider;
}

} // namespace tervane::app
