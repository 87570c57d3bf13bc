#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// The machine's public exit; the country code is two lower-case letters.
struct PublicIpInfoModel {
    Q_GADGET
    Q_PROPERTY(QString ip MEMBER ip)
    Q_PROPERTY(QString countryCode MEMBER countryCode)
public:
    QString ip;
    QString countryCode;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const { return std::tuple(field("ip", ip), field("countryCode", countryCode)); }
    [[nodiscard]] QString toString() const { return entityText("PublicIpInfoModel", fields()); }
    friend bool operator==(const PublicIpInfoModel &, const PublicIpInfoModel &) = default;
    friend size_t qHash(const PublicIpInfoModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
