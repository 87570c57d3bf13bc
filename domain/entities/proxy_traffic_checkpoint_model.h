#pragma once

#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>


namespace tervane::domain {

// The last byte counter read from the VPN core for the active traffic key.
struct ProxyTrafficCheckpointModel {
    Q_GADGET
    Q_PROPERTY(QString trafficKey MEMBER trafficKey)
    Q_PROPERTY(qint64 singboxDownloadedBytes MEMBER singboxDownloadedBytes)
public:
    QString trafficKey;
    qint64 singboxDownloadedBytes = 0;

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const ProxyTrafficCheckpointModel &, const ProxyTrafficCheckpointModel &) = default;
};

[[nodiscard]] size_t qHash(const ProxyTrafficCheckpointModel &value, size_t seed = 0);

} // namespace tervane::domain
