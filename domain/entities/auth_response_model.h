#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const AuthResponseModel &, const AuthResponseModel &) = default;
};

[[nodiscard]] size_t qHash(const AuthResponseModel &value, size_t seed = 0);

} // namespace tervane::domain
