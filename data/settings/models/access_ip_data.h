#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// An address allowed to use the account's proxies, on the wire; also inside every proxy.
struct AccessIpData {
    std::optional<QString> value;
    std::optional<QString> name;
    std::optional<qint64> id;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static AccessIpData fromJson(const shared::Json &json)
    {
        return wireModelFromJson<AccessIpData>(json);
    }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("value", "value", value), wire("name", "name", name), wire("id", "id", id));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("AccessIpData", fields()); }
    friend bool operator==(const AccessIpData &, const AccessIpData &) = default;
    friend size_t qHash(const AccessIpData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
