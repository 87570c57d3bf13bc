#pragma once

#include "shared/json/json.h"

#include <QString>

namespace tervane::data {

// Fixed answers of the mock auth source, made on first use. The tokens are JWT-shaped texts
// (base64url header, claims and signature) that no server ever issued.
class AuthMockData {
public:
    [[nodiscard]] static const QString &mockRefreshToken();
    [[nodiscard]] static const QString &mockAccessToken();

    // {"refresh": mock refresh token, "access": mock access token}
    [[nodiscard]] static const shared::Json &successLoginJson();
    // {"access": mock access token}
    [[nodiscard]] static const shared::Json &successRefreshTokenJson();
    [[nodiscard]] static const shared::Json &successRegistrationJson();
    [[nodiscard]] static const shared::Json &successRecoveryPasswordJson();
    [[nodiscard]] static const shared::Json &errorLoginJson();
    [[nodiscard]] static const shared::Json &errorRegistrationJson();
    [[nodiscard]] static const shared::Json &errorRecoveryPasswordJson();
    [[nodiscard]] static const shared::Json &errorVerificationCodeJson();

    // The sign-in password and the address that the mock refuses on purpose (build settings).
    [[nodiscard]] static QString refusedPassword();
    [[nodiscard]] static QString refusedEmail();
};

} // namespace tervane::data
