#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// A new ticket to send.
struct CreateTicketModel {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(shared::SupportDepartmentType department MEMBER department)
public:
    QString name;
    QString text;
    shared::SupportDepartmentType department = shared::SupportDepartmentType::support;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("name", name), field("text", text), field("department", department));
    }
    [[nodiscard]] QString toString() const { return entityText("CreateTicketModel", fields()); }
    friend bool operator==(const CreateTicketModel &, const CreateTicketModel &) = default;
    friend size_t qHash(const CreateTicketModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
