#pragma once

#include "domain/entities/entity_fields.h"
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

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const { return std::tuple(field("text", text)); }
    [[nodiscard]] QString toString() const { return entityText("CreateTicketMessageModel", fields()); }
    friend bool operator==(const CreateTicketMessageModel &, const CreateTicketMessageModel &) = default;
    friend size_t qHash(const CreateTicketMessageModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
