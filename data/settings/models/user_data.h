#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// The signed-in user on the wire (GET "/user").
struct UserData {
    std::optional<QString> email;
    std::optional<qint64> id;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static UserData fromJson(const shared::Json &json) { return wireModelFromJson<UserData>(json); }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const { return std::tuple(wire("email", "email", email), wire("id", "id", id)); }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("UserData", fields()); }
    friend bool operator==(const UserData &, const UserData &) = default;
    friend size_t qHash(const UserData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
