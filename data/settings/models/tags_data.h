#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// A tag of the account on the wire, also inside every proxy.
struct TagsData {
    std::optional<QString> color;
    std::optional<QString> value;
    std::optional<qint64> id;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static TagsData fromJson(const shared::Json &json) { return wireModelFromJson<TagsData>(json); }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("color", "color", color), wire("value", "value", value), wire("id", "id", id));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("TagsData", fields()); }
    friend bool operator==(const TagsData &, const TagsData &) = default;
    friend size_t qHash(const TagsData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
