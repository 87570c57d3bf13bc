#pragma once

#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>


namespace tervane::domain {

// One order of the order history; the address kind and family stay bare wire codes.
struct OrderModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(qint64 ipType MEMBER ipType)
    Q_PROPERTY(qint64 ipVersion MEMBER ipVersion)
    Q_PROPERTY(QString countryId MEMBER countryId)
    Q_PROPERTY(qint64 proxyCount MEMBER proxyCount)
    Q_PROPERTY(QString earliestDateEnd MEMBER earliestDateEnd)
public:
    qint64 id = 0;
    QString createDate;
    qint64 ipType = 1;
    qint64 ipVersion = 4;
    QString countryId;
    qint64 proxyCount = 0;
    QString earliestDateEnd;

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const OrderModel &, const OrderModel &) = default;
};

[[nodiscard]] size_t qHash(const OrderModel &value, size_t seed = 0);

} // namespace tervane::domain
