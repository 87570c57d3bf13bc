#pragma once

#include "domain/entities/entity_fields.h"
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

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const { return std::tuple(field("id", id), field("email", email)); }
    [[nodiscard]] QString toString() const { return entityText("UserModel", fields()); }
    friend bool operator==(const UserModel &, const UserModel &) = default;
    friend size_t qHash(const UserModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
