#pragma once

#include "data/network/base_interceptor.h"

namespace tervane::data {

// Writes requests, answers and errors to the application log, in the develop flavour only. The
// decision is taken when the request starts and kept in its extra data, so a flavour change
// during a request does not change how its answer is logged. Passwords, tokens and the
// Authorization header never reach the log.
class FlavorAwareRequestLogger final : public BaseInterceptor {
public:
    static constexpr auto decisionKey = "flavorAwareRequestLogger";

    QCoro::Task<RequestAction> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseAction> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorAction> onError(HttpError error) override;
};

} // namespace tervane::data
