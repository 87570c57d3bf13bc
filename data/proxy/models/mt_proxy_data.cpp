/*
 * Converts an MTProto proxy between its JSON object and MtProxyData, and gives it a log text and a
 * hash. Reading and writing share the snake_case wire keys, while the log text uses the member
 * names. Each function lists the fields by hand, so a new field has to be added to all four.
 */
#include "data/proxy/models/mt_proxy_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

MtProxyData MtProxyData::fromJson(const shared::Json &json)
{
    // Checked before any field is looked up, so an array or a bare text fails as a whole.
    if (!json.is_object())
        throw WireFormatError("An MTProto proxy is not a JSON object");
    // Designated initializers have to follow the declaration order of the members.
    return MtProxyData{
        .id = optionalInteger(json, "id"),
        .ip = optionalText(json, "ip"),
        .port = optionalInteger(json, "port"),
        .secret = optionalText(json, "secret"),
        .url = optionalText(json, "url"),
        .countryId = optionalText(json, "country_id"),
        .orderId = optionalInteger(json, "order_id"),
        .autoRenewal = optionalInteger(json, "auto_renewal"),
        .startDate = optionalText(json, "start_date"),
        .endDate = optionalText(json, "end_date"),
        .suspendedTill = optionalText(json, "suspended_till"),
        .comment = optionalText(json, "comment"),
        .tags = optionalObjectList<TagsData>(json, "tags", &TagsData::fromJson),
    };
}

// Each key is written even when its field is empty; optionalToJson decides what stands for the
// missing value.
shared::Json MtProxyData::toJson() const
{
    return shared::Json{
        {"id", optionalToJson(id)},
        {"ip", optionalToJson(ip)},
        {"port", optionalToJson(port)},
        {"secret", optionalToJson(secret)},
        {"url", optionalToJson(url)},
        {"country_id", optionalToJson(countryId)},
        {"order_id", optionalToJson(orderId)},
        {"auto_renewal", optionalToJson(autoRenewal)},
        {"start_date", optionalToJson(startDate)},
        {"end_date", optionalToJson(endDate)},
        {"suspended_till", optionalToJson(suspendedTill)},
        {"comment", optionalToJson(comment)},
        {"tags", optionalListToJson(tags)},
    };
}

// The secret and the url go through secret(), not field(). An absent one is passed as an empty
// string, so absent and empty look the same in the log.
QString MtProxyData::toString() const
{
    return domain::EntityText("MtProxyData")
        .field("id", id)
        .field("ip", ip)
        .field("port", port)
        .secret("secret", secret.value_or(QString()))
        .secret("url", url.value_or(QString()))
        .field("countryId", countryId)
        .field("orderId", orderId)
        .field("autoRenewal", autoRenewal)
        .field("startDate", startDate)
        .field("endDate", endDate)
        .field("suspendedTill", suspendedTill)
        .field("comment", comment)
        .field("tags", tags)
        .str();
}

size_t qHash(const MtProxyData &value, size_t seed)
{
    // The first call's result seeds the second, so all thirteen fields count in one hash.
    seed = hashFields(seed, value.id, value.ip, value.port, value.secret, value.url, value.countryId, value.orderId);
    return hashFields(seed, value.autoRenewal, value.startDate, value.endDate, value.suspendedTill, value.comment,
                      value.tags);
}

} // namespace tervane::data
