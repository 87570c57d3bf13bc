#pragma once

#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// The tokens of a sign-in or token refresh as the server sends them.
struct AuthResponseData {
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;

    // Absent or null keys give nothing; a key that is not text fails (WireFormatError).
    [[nodiscard]] static AuthResponseData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;

    bool operator==(const AuthResponseData &) const = default;
};

[[nodiscard]] size_t qHash(const AuthResponseData &value, size_t seed = 0);

} // namespace tervane::data
