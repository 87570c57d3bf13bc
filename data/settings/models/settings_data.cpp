/*
 * Converts the notification settings to and from JSON and gives them a log text and a hash. The
 * wire keys differ from the member names for the four flags, so the pairs in fromJson and toJson
 * must stay in step or a value read would be written back under another key.
 */
#include "data/settings/models/settings_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

SettingsData SettingsData::fromJson(const shared::Json &json)
{
    // Designated initialisers must follow the order in which the struct declares its members. The
    // flag under "notify_autorenewal_failed_app" lands in isNotifyAutorenewal.
    return SettingsData{
        .isNotifyAutorenewal = optionalFlag(json, "notify_autorenewal_failed_app"),
        .isNotifyNewOrder = optionalFlag(json, "notify_new_order_app"),
        .isNotifyExpiringProxies = optionalFlag(json, "notify_expiring_proxies_app"),
        .isNotifyNewTicketReply = optionalFlag(json, "notify_new_ticket_reply_app"),
        .language = optionalText(json, "language"),
    };
}

shared::Json SettingsData::toJson() const
{
    return shared::Json{
        {"notify_autorenewal_failed_app", optionalToJson(isNotifyAutorenewal)},
        {"notify_new_order_app", optionalToJson(isNotifyNewOrder)},
        {"notify_expiring_proxies_app", optionalToJson(isNotifyExpiringProxies)},
        {"notify_new_ticket_reply_app", optionalToJson(isNotifyNewTicketReply)},
        {"language", optionalToJson(language)},
    };
}

QString SettingsData::toString() const
{
    return domain::EntityText("SettingsData")
        .field("isNotifyAutorenewal", isNotifyAutorenewal)
        .field("isNotifyNewOrder", isNotifyNewOrder)
        .field("isNotifyExpiringProxies", isNotifyExpiringProxies)
        .field("isNotifyNewTicketReply", isNotifyNewTicketReply)
        .field("language", language)
        .str();
}

size_t qHash(const SettingsData &value, size_t seed)
{
    // A field compared by operator== may be left out here at the cost of collisions, but an
    // uncompared one must not be added.
    return hashFields(seed, value.isNotifyAutorenewal, value.isNotifyNewOrder, value.isNotifyExpiringProxies,
                      value.isNotifyNewTicketReply, value.language);
}

} // namespace tervane::data
