#pragma once

#include "domain/entities/entity_fields.h"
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

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("id", id), field("createDate", createDate), field("ipType", ipType),
                          field("ipVersion", ipVersion), field("countryId", countryId), field("proxyCount", proxyCount),
                          field("earliestDateEnd", earliestDateEnd));
    }
    [[nodiscard]] QString toString() const { return entityText("OrderModel", fields()); }
    friend bool operator==(const OrderModel &, const OrderModel &) = default;
    friend size_t qHash(const OrderModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
