#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// One order on the wire (GET "/orders"). "received" is read but not carried into the entity.
struct OrderData {
    std::optional<qint64> id;
    std::optional<QString> createDate;
    std::optional<qint64> ipType;
    std::optional<qint64> ipVersion;
    std::optional<QString> countryId;
    std::optional<qint64> proxyCount;
    std::optional<QString> earliestDateEnd;
    std::optional<bool> received;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static OrderData fromJson(const shared::Json &json) { return wireModelFromJson<OrderData>(json); }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("id", "id", id), wire("createDate", "create_date", createDate),
                          wire("ipType", "ip_type", ipType), wire("ipVersion", "ip_version", ipVersion),
                          wire("countryId", "country_id", countryId), wire("proxyCount", "proxy_count", proxyCount),
                          wire("earliestDateEnd", "earliest_date_end", earliestDateEnd),
                          wire("received", "received", received));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("OrderData", fields()); }
    friend bool operator==(const OrderData &, const OrderData &) = default;
    friend size_t qHash(const OrderData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
