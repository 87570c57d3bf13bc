#pragma once

#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// One country offered for sale, on the wire.
struct CountryData {
    std::optional<QString> code;
    std::optional<QString> nameEn;
    std::optional<QString> nameRu;
    std::optional<QString> nameLocal;
    std::optional<QString> flagUrl;

    // Throws WireFormatError when a field is not text.
    [[nodiscard]] static CountryData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const CountryData &, const CountryData &) = default;
};

[[nodiscard]] size_t qHash(const CountryData &value, size_t seed = 0);

} // namespace tervane::data
