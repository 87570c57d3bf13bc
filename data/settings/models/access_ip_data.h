#pragma once

#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// An address allowed to use the account's proxies, on the wire; also inside every proxy.
struct AccessIpData {
    std::optional<QString> value;
    std::optional<QString> name;
    std::optional<qint64> id;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static AccessIpData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const AccessIpData &, const AccessIpData &) = default;
};

[[nodiscard]] size_t qHash(const AccessIpData &value, size_t seed = 0);

} // namespace tervane::data
