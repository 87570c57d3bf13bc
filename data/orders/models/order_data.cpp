/*
 * Converts an order between its JSON form and OrderData, and gives it a text form and a hash.
 * Reading goes key by key through the shared field readers, so an absent or null key leaves its
 * field empty, while a text or number key of the wrong type throws and no order is built. Writing
 * uses the same keys, so a renamed key must change in both directions.
 */
#include "data/orders/models/order_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

OrderData OrderData::fromJson(const shared::Json &json)
{
    // Designated initializers must follow the order in which the fields are declared. Dates stay
    // as received text and are not parsed here.
    return OrderData{
        .id = optionalInteger(json, "id"),
        .createDate = optionalText(json, "create_date"),
        .ipType = optionalInteger(json, "ip_type"),
        .ipVersion = optionalInteger(json, "ip_version"),
        .countryId = optionalText(json, "country_id"),
        .proxyCount = optionalInteger(json, "proxy_count"),
        .earliestDateEnd = optionalText(json, "earliest_date_end"),
        .received = optionalFlag(json, "received"),
    };
}

shared::Json OrderData::toJson() const
{
    return shared::Json{
        {"id", optionalToJson(id)},
        {"create_date", optionalToJson(createDate)},
        {"ip_type", optionalToJson(ipType)},
        {"ip_version", optionalToJson(ipVersion)},
        {"country_id", optionalToJson(countryId)},
        {"proxy_count", optionalToJson(proxyCount)},
        {"earliest_date_end", optionalToJson(earliestDateEnd)},
        {"received", optionalToJson(received)},
    };
}

QString OrderData::toString() const
{
    return domain::EntityText("OrderData")
        .field("id", id)
        .field("createDate", createDate)
        .field("ipType", ipType)
        .field("ipVersion", ipVersion)
        .field("countryId", countryId)
        .field("proxyCount", proxyCount)
        .field("earliestDateEnd", earliestDateEnd)
        .field("received", received)
        .str();
}

// Equal orders must hash alike, so a field that equality ignores must not be added here.
size_t qHash(const OrderData &value, size_t seed)
{
    return hashFields(seed, value.id, value.createDate, value.ipType, value.ipVersion, value.countryId,
                      value.proxyCount, value.earliestDateEnd, value.received);
}

} // namespace tervane::data
