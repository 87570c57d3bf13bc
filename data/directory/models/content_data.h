#pragma once

#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// Server-side content (HTML) on the wire: {"content": text}.
struct ContentData {
    std::optional<QString> content;

    // Throws WireFormatError when "content" is not text.
    [[nodiscard]] static ContentData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const ContentData &, const ContentData &) = default;
};

[[nodiscard]] size_t qHash(const ContentData &value, size_t seed = 0);

} // namespace tervane::data
