#pragma once

#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// The user's notification settings on the wire. Other keys of the document (e-mail and messenger
// variants, common addresses, a chat id) are not read.
struct SettingsData {
    std::optional<bool> isNotifyAutorenewal;
    std::optional<bool> isNotifyNewOrder;
    std::optional<bool> isNotifyExpiringProxies;
    std::optional<bool> isNotifyNewTicketReply;
    std::optional<QString> language;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static SettingsData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const SettingsData &, const SettingsData &) = default;
};

[[nodiscard]] size_t qHash(const SettingsData &value, size_t seed = 0);

} // namespace tervane::data
