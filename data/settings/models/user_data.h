#pragma once

#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// The signed-in user on the wire (GET "/user").
struct UserData {
    std::optional<QString> email;
    std::optional<qint64> id;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static UserData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const UserData &, const UserData &) = default;
};

[[nodiscard]] size_t qHash(const UserData &value, size_t seed = 0);

} // namespace tervane::data
