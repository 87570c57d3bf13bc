#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// An address allowed to use the account's proxies.
struct AccessIpModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString value MEMBER value)
public:
    qint64 id = 0;
    QString name;
    QString value;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("id", id), field("name", name), field("value", value));
    }
    [[nodiscard]] QString toString() const { return entityText("AccessIpModel", fields()); }
    friend bool operator==(const AccessIpModel &, const AccessIpModel &) = default;
    friend size_t qHash(const AccessIpModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
