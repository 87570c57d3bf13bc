#pragma once

#include "data/settings/models/tags_data.h"
#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tervane::data {

// One MTProto proxy on the wire (GET "/mtproxies"). Its dates are "start_date" and "end_date",
// unlike a proxy's.
struct MtProxyData {
    std::optional<qint64> id;
    std::optional<QString> ip;
    std::optional<qint64> port;
    std::optional<QString> secret;
    std::optional<QString> url;
    std::optional<QString> countryId;
    std::optional<qint64> orderId;
    std::optional<qint64> autoRenewal;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> suspendedTill;
    std::optional<QString> comment;
    std::optional<QList<TagsData>> tags;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static MtProxyData fromJson(const shared::Json &json) { return wireModelFromJson<MtProxyData>(json); }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("id", "id", id), wire("ip", "ip", ip), wire("port", "port", port),
                          wireSecret("secret", "secret", secret), wireSecret("url", "url", url),
                          wire("countryId", "country_id", countryId), wire("orderId", "order_id", orderId),
                          wire("autoRenewal", "auto_renewal", autoRenewal), wire("startDate", "start_date", startDate),
                          wire("endDate", "end_date", endDate), wire("suspendedTill", "suspended_till", suspendedTill),
                          wire("comment", "comment", comment), wire("tags", "tags", tags));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("MtProxyData", fields()); }
    friend bool operator==(const MtProxyData &, const MtProxyData &) = default;
    friend size_t qHash(const MtProxyData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
