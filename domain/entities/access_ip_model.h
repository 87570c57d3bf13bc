#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const AccessIpModel &, const AccessIpModel &) = default;
};

[[nodiscard]] size_t qHash(const AccessIpModel &value, size_t seed = 0);

} // namespace tervane::domain
