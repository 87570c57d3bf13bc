#pragma once

#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>


namespace tervane::domain {

// The signed-in user.
struct UserModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString email MEMBER email)
public:
    qint64 id = 0;
    QString email;

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const UserModel &, const UserModel &) = default;
};

[[nodiscard]] size_t qHash(const UserModel &value, size_t seed = 0);

} // namespace tervane::domain
