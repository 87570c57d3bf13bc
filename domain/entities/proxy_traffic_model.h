#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const ProxyTrafficModel &, const ProxyTrafficModel &) = default;
};

[[nodiscard]] size_t qHash(const ProxyTrafficModel &value, size_t seed = 0);

} // namespace tervane::domain
