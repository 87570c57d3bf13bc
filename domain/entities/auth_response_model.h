#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// Tokens issued by the server.
struct AuthResponseModel {
    Q_GADGET
    Q_PROPERTY(QString accessToken MEMBER accessToken)
    Q_PROPERTY(QString refreshToken MEMBER refreshToken)
public:
    QString accessToken;
    QString refreshToken;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(masked("accessToken", accessToken), masked("refreshToken", refreshToken));
    }
    [[nodiscard]] QString toString() const { return entityText("AuthResponseModel", fields()); }
    friend bool operator==(const AuthResponseModel &, const AuthResponseModel &) = default;
    friend size_t qHash(const AuthResponseModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
