#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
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
    [[nodiscard]] static CountryData fromJson(const shared::Json &json) { return wireModelFromJson<CountryData>(json); }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("code", "code", code), wire("nameEn", "name_en", nameEn),
                          wire("nameRu", "name_ru", nameRu), wire("nameLocal", "name_local", nameLocal),
                          wire("flagUrl", "flag_url", flagUrl));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("CountryData", fields()); }
    friend bool operator==(const CountryData &, const CountryData &) = default;
    friend size_t qHash(const CountryData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
