#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace tervane::domain {
class CheckServerHealthUseCase;
} // namespace tervane::domain

namespace tervane::app {

class NetworkRequestHandler;

// Whether a web-API server of the current flavour answers; the first that does becomes the
// active base URL. A failure is crash-reported but shows nothing.
class ServerHealthService {
public:
    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::CheckServerHealthUseCase> checkServerHealthUseCase;
    };

    explicit ServerHealthService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases);

    [[nodiscard]] QCoro::Task<bool> checkServerHealth() const;

private:
    std::shared_ptr<NetworkRequestHandler> _requests;
    UseCases _useCases;
};

} // namespace tervane::app
