#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace tervane::app {

class NetworkRequestHandler;

class AppUseCases;

// Whether a web-API server of the current flavour answers; the first that does becomes the
// active base URL. A failure is crash-reported but shows nothing.
class ServerHealthService {
public:
    explicit ServerHealthService(std::shared_ptr<NetworkRequestHandler> requests,
                                 std::shared_ptr<AppUseCases> useCases);

    [[nodiscard]] QCoro::Task<bool> checkServerHealth() const;

private:
    std::shared_ptr<NetworkRequestHandler> _requests;
    std::shared_ptr<AppUseCases> _useCases;
};

} // namespace tervane::app
