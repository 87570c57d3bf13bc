#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace tervane::data {

// The server's error codes of sign-in, registration and password recovery, as they come in the
// "error" entry of the server's messages.
enum class AuthErrorCode {
    emailInvalid,
    userExistsEmail,
    passwordResetInvalidToken,
    passwordResetCodeLimitExceeded,
    passwordResetInvalidPassword,
    passwordResetFailed,
    passwordResetInvalidCode,
    passwordResetInvalidCodeFinal,
    userInactive,
    invalidCredentials,
};

[[nodiscard]] QString code(AuthErrorCode value);
// The value whose code equals the text exactly; nothing for anything else (no value, a number,
// an unknown text).
[[nodiscard]] std::optional<AuthErrorCode> authErrorCodeFromCode(const QVariant &value);

} // namespace tervane::data
