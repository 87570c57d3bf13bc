#pragma once

#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>


namespace tervane::domain {

// The user's notification settings.
struct SettingsModel {
    Q_GADGET
    Q_PROPERTY(bool isNotifyAutorenewal MEMBER isNotifyAutorenewal)
    Q_PROPERTY(bool isNotifyNewOrder MEMBER isNotifyNewOrder)
    Q_PROPERTY(bool isNotifyExpiringProxies MEMBER isNotifyExpiringProxies)
    Q_PROPERTY(bool isNotifyNewTicketReply MEMBER isNotifyNewTicketReply)
    Q_PROPERTY(QString language MEMBER language)
public:
    bool isNotifyAutorenewal = false;
    bool isNotifyNewOrder = false;
    bool isNotifyExpiringProxies = false;
    bool isNotifyNewTicketReply = false;
    QString language;

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const SettingsModel &, const SettingsModel &) = default;
};

[[nodiscard]] size_t qHash(const SettingsModel &value, size_t seed = 0);

} // namespace tervane::domain
