/*
 * Carries the outcome of one proxy check as a plain value whose defaults describe a proxy not
 * found to work: not working, zero response time, unknown anonymity and no type.
 */
#pragma once

#include "shared/enums/shared_enums.h"

#include <QMetaType>
#include <QString>

#include <chrono>

namespace tervane::domain {

// The proxy checker's result for one proxy.
struct ProxyCheckResultModel {
    Q_GADGET
    Q_PROPERTY(QString host MEMBER host)
    Q_PROPERTY(qint64 port MEMBER port)
    Q_PROPERTY(bool isWorking MEMBER isWorking)
    Q_PROPERTY(qint64 responseTimeMs READ responseTimeMs)
    Q_PROPERTY(shared::ProxyAnonymityLevel anonymityLevel MEMBER anonymityLevel)
    Q_PROPERTY(shared::TypeProxyEnum type MEMBER type)
public:
    QString host;
    qint64 port = 0;
    bool isWorking = false;
    std::chrono::milliseconds responseTime{0};
    shared::ProxyAnonymityLevel anonymityLevel = shared::ProxyAnonymityLevel::unknown;
    shared::TypeProxyEnum type = shared::TypeProxyEnum::none;

    // The duration is exposed as a bare count of milliseconds, so readers of the property need not
    // know the chrono type.
    [[nodiscard]] qint64 responseTimeMs() const { return responseTime.count(); }
};

} // namespace tervane::domain
