/*
 * Produces the log text and the hash of a support ticket, going through its fields in the same
 * order for both.
 */
#include "domain/entities/ticket_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString TicketModel::toString() const
{
    // The text holds the ticket's name as it stands, with no shortening here.
    return EntityText("TicketModel")
        .field("id", id)
        .field("created", created)
        .field("updated", updated)
        .field("name", name)
        .field("changeStateDate", changeStateDate)
        .field("lastMessageDate", lastMessageDate)
        .field("state", state)
        .field("department", department)
        .field("hasNewMessages", hasNewMessages)
        .str();
}

size_t qHash(const TicketModel &value, size_t seed)
{
    // The state is hashed as its integer value; the department is already a number and needs no
    // cast.
    return qHashMulti(seed,
                      value.id, value.created, value.updated, value.name, value.changeStateDate, value.lastMessageDate,
                      static_cast<int>(value.state), value.department, value.hasNewMessages);
}

} // namespace tervane::domain

#include "moc_ticket_model.cpp"
