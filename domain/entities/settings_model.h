/*
 * Holds notification switches and a language as a plain value that can be copied, compared,
 * hashed, printed and read by property name. The tuple from fields() sets the order for text and
 * hash, while equality comes straight from the data members. A member left out of fields() would
 * still be compared, so equal values would keep equal hashes.
 */
#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// The user's notification settings.
struct SettingsModel {
    // Q_GADGET leaves the access level private, so the public: after the properties is needed to
    // keep the fields open to callers.
    Q_GADGET
    Q_PROPERTY(bool isNotifyAutorenewal MEMBER isNotifyAutorenewal)
    Q_PROPERTY(bool isNotifyNewOrder MEMBER isNotifyNewOrder)
    Q_PROPERTY(bool isNotifyExpiringProxies MEMBER isNotifyExpiringProxies)
    Q_PROPERTY(bool isNotifyNewTicketReply MEMBER isNotifyNewTicketReply)
    Q_PROPERTY(QString language MEMBER language)
public:
    // All switches start off and the language empty until a caller fills them in.
    bool isNotifyAutorenewal = false;
    bool isNotifyNewOrder = false;
    bool isNotifyExpiringProxies = false;
    bool isNotifyNewTicketReply = false;
    QString language;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("isNotifyAutorenewal", isNotifyAutorenewal),
                          field("isNotifyNewOrder", isNotifyNewOrder),
                          field("isNotifyExpiringProxies", isNotifyExpiringProxies),
                          field("isNotifyNewTicketReply", isNotifyNewTicketReply), field("language", language));
    }
    [[nodiscard]] QString toString() const { return entityText("SettingsModel", fields()); }
    friend bool operator==(const SettingsModel &, const SettingsModel &) = default;
    friend size_t qHash(const SettingsModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
