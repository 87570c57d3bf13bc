#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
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
    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(domain::field("ip", ip), domain::field("countryCode", countryCode));
    }
    [[nodiscard]] QString toString() const { return domain::entityText("PublicIpInfoData", fields()); }
    friend bool operator==(const PublicIpInfoData &, const PublicIpInfoData &) = default;
    friend size_t qHash(const PublicIpInfoData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
