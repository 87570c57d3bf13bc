/*
 * Converts an access IP entry to and from JSON and gives it a log text and a hash. Each of the
 * four functions lists the fields itself, so a new field has to be added to each.
 */
#include "data/settings/models/access_ip_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

AccessIpData AccessIpData::fromJson(const shared::Json &json)
{
    return AccessIpData{.value = optionalText(json, "value"),
                        .name = optionalText(json, "name"),
                        .id = optionalInteger(json, "id")};
}

shared::Json AccessIpData::toJson() const
{
    return shared::Json{{"value", optionalToJson(value)}, {"name", optionalToJson(name)}, {"id", optionalToJson(id)}};
}

QString AccessIpData::toString() const
{
    return domain::EntityText("AccessIpData").field("value", value).field("name", name).field("id", id).str();
}

size_t qHash(const AccessIpData &value, size_t seed)
{
    // Covers the same three fields as operator==, so equal entries hash alike.
    return hashFields(seed, value.value, value.name, value.id);
}

} // namespace tervane::data
