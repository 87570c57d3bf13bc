#pragma once

#include "data/network/base_interceptor.h"

#include <memory>

namespace tervane::shared {
class RuntimeFlavor;
}

namespace tervane::data {

// Writes requests, answers and errors to the application log, in the develop flavour only. The
// decision is taken when the request starts and kept in its extra data, so a flavour change
// during a request does not change how its answer is logged. Passwords, tokens and the
// Authorization header never reach the log.
class FlavorAwareRequestLogger final : public BaseInterceptor {
public:
    static constexpr auto decisionKey = "flavorAwareRequestLogger";

    explicit FlavorAwareRequestLogger(std::shared_ptr<const shared::RuntimeFlavor> flavor);

    QCoro::Task<RequestAction> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseAction> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorAction> onError(HttpError error) override;

private:
    std::shared_ptr<const shared::RuntimeFlavor> _flavor;
};

} // namespace tervane::data
