/*
 * Writes the settings value out as log text and folds it into a hash, with the notification
 * switches first and the language last in both.
 */
#include "domain/entities/settings_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString SettingsModel::toString() const
{
    return EntityText("SettingsModel")
        .field("isNotifyAutorenewal", isNotifyAutorenewal)
        .field("isNotifyNewOrder", isNotifyNewOrder)
        .field("isNotifyExpiringProxies", isNotifyExpiringProxies)
        .field("isNotifyNewTicketReply", isNotifyNewTicketReply)
        .field("language", language)
        .str();
}

size_t qHash(const SettingsModel &value, size_t seed)
{
    // qHashMulti depends on order, so (true, false, …) and (false, true, …) normally give
    // different hashes.
    return qHashMulti(seed,
                      value.isNotifyAutorenewal, value.isNotifyNewOrder, value.isNotifyExpiringProxies,
                      value.isNotifyNewTicketReply, value.language);
}

} // namespace tervane::domain

#include "moc_settings_model.cpp"
