/*
 * Builds the log text and the hash of a new ticket and pulls in its moc output.
 */
#include "domain/entities/create_ticket_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString CreateTicketModel::toString() const
{
    return EntityText("CreateTicketModel")
        .field("name", name)
        .field("text", text)
        .field("department", department)
        .str();
}

// The department enum enters the hash as an int, next to both strings.
size_t qHash(const CreateTicketModel &value, size_t seed)
{
    return qHashMulti(seed, value.name, value.text, static_cast<int>(value.department));
}

} // namespace tervane::domain

#include "moc_create_ticket_model.cpp"
