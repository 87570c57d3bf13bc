#pragma once

#include "domain/entities/entity_fields.h"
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

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("trafficKey", trafficKey), field("singboxDownloadedBytes", singboxDownloadedBytes));
    }
    [[nodiscard]] QString toString() const { return entityText("ProxyTrafficCheckpointModel", fields()); }
    friend bool operator==(const ProxyTrafficCheckpointModel &, const ProxyTrafficCheckpointModel &) = default;
    friend size_t qHash(const ProxyTrafficCheckpointModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
