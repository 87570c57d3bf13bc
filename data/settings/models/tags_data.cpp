/*
 * Converts a tag to and from JSON and gives it a log text and a hash.
 */
#include "data/settings/models/tags_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

// SettingsApiService passes this function as a plain pointer to decode tag lists, so its signature
// must keep matching.
TagsData TagsData::fromJson(const shared::Json &json)
{
    return TagsData{.color = optionalText(json, "color"),
                    .value = optionalText(json, "value"),
                    .id = optionalInteger(json, "id")};
}

shared::Json TagsData::toJson() const
{
    return shared::Json{{"color", optionalToJson(color)}, {"value", optionalToJson(value)}, {"id", optionalToJson(id)}};
}

QString TagsData::toString() const
{
    return domain::EntityText("TagsData").field("color", color).field("value", value).field("id", id).str();
}

size_t qHash(const TagsData &value, size_t seed)
{
    // The same fields decide equality, so equal tags hash alike.
    return hashFields(seed, value.color, value.value, value.id);
}

} // namespace tervane::data
