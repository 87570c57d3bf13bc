#pragma once

#include "domain/entities/proxy_model.h"

#include <QMetaType>

namespace tervane::domain {

// The speed test's result for one proxy. A latency of -1 and rates of 0.0 mean "not measured".
struct CheckResultSpeedModel {
    Q_GADGET
    Q_PROPERTY(tervane::domain::ProxyModel proxy MEMBER proxy)
    Q_PROPERTY(qint64 latencyMs MEMBER latencyMs)
    Q_PROPERTY(double downloadMbps MEMBER downloadMbps)
    Q_PROPERTY(double uploadMbps MEMBER uploadMbps)
public:
    ProxyModel proxy;
    qint64 latencyMs = -1;
    double downloadMbps = 0.0;
    double uploadMbps = 0.0;
};

} // namespace tervane::domain
