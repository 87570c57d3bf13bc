#pragma once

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
    [[nodiscard]] static OrderData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const OrderData &, const OrderData &) = default;
};

[[nodiscard]] size_t qHash(const OrderData &value, size_t seed = 0);

} // namespace tervane::data
