#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const CreateTicketModel &, const CreateTicketModel &) = default;
};

[[nodiscard]] size_t qHash(const CreateTicketModel &value, size_t seed = 0);

} // namespace tervane::domain
