#pragma once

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
    [[nodiscard]] static FAQData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const FAQData &, const FAQData &) = default;
};

[[nodiscard]] size_t qHash(const FAQData &value, size_t seed = 0);

} // namespace tervane::data
