#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// Server-side content (HTML) on the wire: {"content": text}.
struct ContentData {
    std::optional<QString> content;

    // Throws WireFormatError when "content" is not text.
    [[nodiscard]] static ContentData fromJson(const shared::Json &json) { return wireModelFromJson<ContentData>(json); }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const { return std::tuple(wire("content", "content", content)); }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("ContentData", fields()); }
    friend bool operator==(const ContentData &, const ContentData &) = default;
    friend size_t qHash(const ContentData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
