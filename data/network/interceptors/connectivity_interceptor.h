#pragma once

#include "data/network/base_interceptor.h"

#include <functional>
#include <optional>

class QNetworkInformation;

namespace tervane::data {

// Refuses a request before it is sent when the system reports no network at all. No client
// carries it.
class ConnectivityInterceptor final : public BaseInterceptor {
public:
    // True when some link is up, false when none is, nothing when the system cannot say.
    using ReachabilityProbe = std::function<std::optional<bool>()>;

    explicit ConnectivityInterceptor(ReachabilityProbe probe);

    QCoro::Task<RequestAction> onRequest(HttpRequest request) override;

    // What the system's network information reports; nothing, always, without one.
    [[nodiscard]] static ReachabilityProbe reachabilityOf(const QNetworkInformation *information);

private:
    ReachabilityProbe _probe;
};

} // namespace tervane::data
