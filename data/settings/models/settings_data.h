#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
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
    [[nodiscard]] static SettingsData fromJson(const shared::Json &json)
    {
        return wireModelFromJson<SettingsData>(json);
    }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("isNotifyAutorenewal", "notify_autorenewal_failed_app", isNotifyAutorenewal),
                          wire("isNotifyNewOrder", "notify_new_order_app", isNotifyNewOrder),
                          wire("isNotifyExpiringProxies", "notify_expiring_proxies_app", isNotifyExpiringProxies),
                          wire("isNotifyNewTicketReply", "notify_new_ticket_reply_app", isNotifyNewTicketReply),
                          wire("language", "language", language));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("SettingsData", fields()); }
    friend bool operator==(const SettingsData &, const SettingsData &) = default;
    friend size_t qHash(const SettingsData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
