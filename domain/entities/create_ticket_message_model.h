#pragma once

#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>


namespace tervane::domain {

// A new message to send.
struct CreateTicketMessageModel {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
public:
    QString text;

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const CreateTicketMessageModel &, const CreateTicketMessageModel &) = default;
};

[[nodiscard]] size_t qHash(const CreateTicketMessageModel &value, size_t seed = 0);

} // namespace tervane::domain
