/*
 * Translates between AuthErrorCode and the server's texts through one table, indexed by the enum's
 * numeric value in both directions.
 */
#include "data/auth/auth_error_code.h"

#include <array>

namespace tervane::data {

namespace {
// The order must match the enum: userExistsEmail is 1 and so reads "user_exists_email". A new
// value needs its text at the same position and a larger array size.
constexpr std::array<const char *, 10> codes{
    "email_invalid",
    "user_exists_email",
    "password_reset_invalid_token",
    "password_reset_code_limit_exceeded",
    "password_reset_invalid_password",
    "password_reset_failed",
    "password_reset_invalid_code",
    "password_reset_invalid_code_final",
    "user_inactive",
    "invalid_credentials",
};
} // namespace

QString code(AuthErrorCode value)
{
    // at() throws std::out_of_range for a value beyond the table.
    return QString::fromLatin1(codes.at(static_cast<size_t>(value)));
}

std::optional<AuthErrorCode> authErrorCodeFromCode(const QVariant &value)
{
    // Checked before converting, because toString() would also turn a number into text.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    for (size_t i = 0; i < codes.size(); ++i) {
        if (text == QLatin1String(codes.at(i)))
            return static_cast<AuthErrorCode>(i);
    }
    return std::nullopt;
}

} // namespace tervane::data
