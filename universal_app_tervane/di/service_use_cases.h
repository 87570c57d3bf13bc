#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/tickets/tickets_service.h"

namespace tervane::shared {
class ServiceLocator;
}

namespace tervane::app {

// The use cases each service calls, new objects from the container's factories; the repositories
// behind them are the container's shared singletons. A use case that is not registered fails the
// lookup, naming its type: a wiring slip ends start-up, never a null member.
[[nodiscard]] SessionService::UseCases sessionServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] ServerHealthService::UseCases serverHealthServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] LocaleService::UseCases localeServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] ProxyService::UseCases proxyServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] OrdersService::UseCases ordersServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] MainService::UseCases mainServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] DirectoryService::UseCases directoryServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] SettingsService::UseCases settingsServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] TicketsService::UseCases ticketsServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] AuthService::UseCases authServiceUseCases(shared::ServiceLocator &locator);
[[nodiscard]] DebugService::UseCases debugServiceUseCases(shared::ServiceLocator &locator);

} // namespace tervane::app
