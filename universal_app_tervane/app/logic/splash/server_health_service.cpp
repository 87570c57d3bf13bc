/*
 * Runs the health use case through the request handler and reduces the outcome to yes or no.
 */
#include "app/logic/splash/server_health_service.h"

#include "app/network/network_request_handler.h"
#include "domain/usecases/server_health/check_server_health_use_case.h"

namespace tervane::app {

ServerHealthService::ServerHealthService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases)
    : _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
}

QCoro::Task<bool> ServerHealthService::checkServerHealth() const
{
    // Copied so the request owns its use case and does not depend on this service.
    auto useCases = _useCases;
    auto request = [useCases] { return useCases.checkServerHealthUseCase->execute(); };
    HandleOptions options;
    options.showSnackBarError = false;
    const auto result = co_await _requests->handle(std::move(request), std::move(options));
    // A result without a value counts as no answer.
    co_return result.value_or(false);
}

} // namespace tervane::app
