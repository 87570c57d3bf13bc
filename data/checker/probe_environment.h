#pragma once

#include "data/checker/checker_endpoints.h"
#include "shared/async/clock.h"

#include <QSslConfiguration>

#include <memory>

namespace tervane::data {

// What the proxy checker and the speed test measure with: the injected clock, the services they
// measure against and the TLS settings used to verify those services.
struct ProbeEnvironment {
    std::shared_ptr<shared::Clock> clock;
    CheckerEndpoints endpoints;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
};

} // namespace tervane::data
