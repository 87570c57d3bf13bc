#pragma once

#include "data/settings/models/tags_data.h"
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
    [[nodiscard]] static MtProxyData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    // The secret and the link that embeds it are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const MtProxyData &, const MtProxyData &) = default;
};

[[nodiscard]] size_t qHash(const MtProxyData &value, size_t seed = 0);

} // namespace tervane::data
