#pragma once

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
    [[nodiscard]] static TagsData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const TagsData &, const TagsData &) = default;
};

[[nodiscard]] size_t qHash(const TagsData &value, size_t seed = 0);

} // namespace tervane::data
