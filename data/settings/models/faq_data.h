#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// One FAQ entry on the wire: the question under "title", the answer (HTML) under "content".
struct FAQData {
    std::optional<QString> titleQustion;
    std::optional<QString> titleAnswer;
    std::optional<qint64> id;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static FAQData fromJson(const shared::Json &json) { return wireModelFromJson<FAQData>(json); }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("titleQustion", "title", titleQustion), wire("titleAnswer", "content", titleAnswer),
                          wire("id", "id", id));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("FAQData", fields()); }
    friend bool operator==(const FAQData &, const FAQData &) = default;
    friend size_t qHash(const FAQData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
