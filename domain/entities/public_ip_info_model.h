#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const PublicIpInfoModel &, const PublicIpInfoModel &) = default;
};

[[nodiscard]] size_t qHash(const PublicIpInfoModel &value, size_t seed = 0);

} // namespace tervane::domain
