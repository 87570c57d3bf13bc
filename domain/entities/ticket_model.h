/*
 * Describes one support ticket as a plain value: its identity, dates, state, department and unread
 * mark. Views can read the fields by property name, and fields() gives text and hash their order.
 * Equality covers all data members, so a ticket that differs only in hasNewMessages counts as
 * changed.
 */
#pragma once

#include "domain/entities/entity_fields.h"
#include "domain/enums/domain_enums.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// A support ticket; department holds the SupportDepartmentType code.
struct TicketModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString created MEMBER created)
    Q_PROPERTY(QString updated MEMBER updated)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString changeStateDate MEMBER changeStateDate)
    Q_PROPERTY(QString lastMessageDate MEMBER lastMessageDate)
    Q_PROPERTY(TicketState state MEMBER state)
    Q_PROPERTY(qint64 department MEMBER department)
    Q_PROPERTY(bool hasNewMessages MEMBER hasNewMessages)
public:
    qint64 id = 0;
    // Dates stay as text and are compared as text, so one moment written in two formats makes two
    // unequal tickets.
    QString created;
    QString updated;
    QString name;
    QString changeStateDate;
    QString lastMessageDate;
    // A default-built ticket is open, with id 0.
    TicketState state = TicketState::open;
    // Kept as a plain number, so a code without a matching enumerator can still be held.
    qint64 department = 0;
    bool hasNewMessages = false;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("id", id), field("created", created), field("updated", updated), field("name", name),
                          field("changeStateDate", changeStateDate), field("lastMessageDate", lastMessageDate),
                          field("state", state), field("department", department),
                          field("hasNewMessages", hasNewMessages));
    }
    [[nodiscard]] QString toString() const { return entityText("TicketModel", fields()); }
    friend bool operator==(const TicketModel &, const TicketModel &) = default;
    friend size_t qHash(const TicketModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
