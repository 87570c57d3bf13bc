#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// Traffic counted for one traffic key.
struct ProxyTrafficModel {
    Q_GADGET
    Q_PROPERTY(QString trafficKey MEMBER trafficKey)
    Q_PROPERTY(qint64 downloadedBytes MEMBER downloadedBytes)
public:
    QString trafficKey;
    qint64 downloadedBytes = 0;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("trafficKey", trafficKey), field("downloadedBytes", downloadedBytes));
    }
    [[nodiscard]] QString toString() const { return entityText("ProxyTrafficModel", fields()); }
    friend bool operator==(const ProxyTrafficModel &, const ProxyTrafficModel &) = default;
    friend size_t qHash(const ProxyTrafficModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
