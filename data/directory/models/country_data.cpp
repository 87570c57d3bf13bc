/*
 * Converts a country from and to JSON and gives its log text and hash. Wire keys use underscores
 * (name_en) while the log uses the member names (nameEn).
 */
#include "data/directory/models/country_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

CountryData CountryData::fromJson(const shared::Json &json)
{
    return CountryData{
        .code = optionalText(json, "code"),
        .nameEn = optionalText(json, "name_en"),
        .nameRu = optionalText(json, "name_ru"),
        .nameLocal = optionalText(json, "name_local"),
        .flagUrl = optionalText(json, "flag_url"),
    };
}

// Keys must match those in fromJson, or a country written and read back would lose a field.
shared::Json CountryData::toJson() const
{
    return shared::Json{
        {"code", optionalToJson(code)},
        {"name_en", optionalToJson(nameEn)},
        {"name_ru", optionalToJson(nameRu)},
        {"name_local", optionalToJson(nameLocal)},
        {"flag_url", optionalToJson(flagUrl)},
    };
}

QString CountryData::toString() const
{
    return domain::EntityText("CountryData")
        .field("code", code)
        .field("nameEn", nameEn)
        .field("nameRu", nameRu)
        .field("nameLocal", nameLocal)
        .field("flagUrl", flagUrl)
        .str();
}

size_t qHash(const CountryData &value, size_t seed)
{
    // Covers the same fields as the comparison; a field left out would make countries that differ
    // only there share a hash.
    return hashFields(seed, value.code, value.nameEn, value.nameRu, value.nameLocal, value.flagUrl);
}

} // namespace tervane::data
