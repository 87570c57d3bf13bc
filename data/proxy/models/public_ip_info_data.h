#pragma once

#include "shared/json/json.h"

#include <QString>

namespace tervane::data {

// The answer of the public IP-information service; both fields "" when absent or null.
struct PublicIpInfoData {
    QString ip;
    QString countryCode;

    // Throws WireFormatError when a field is not text.
    [[nodiscard]] static PublicIpInfoData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const PublicIpInfoData &, const PublicIpInfoData &) = default;
};

[[nodiscard]] size_t qHash(const PublicIpInfoData &value, size_t seed = 0);

} // namespace tervane::data
