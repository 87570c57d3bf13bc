/*
 * Builds the log text, which carries the message text, and a hash over that same field, and pulls
 * in the moc output.
 */
#include "domain/entities/create_ticket_message_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString CreateTicketMessageModel::toString() const
{
    return EntityText("CreateTicketMessageModel")
        .field("text", text)
        .str();
}

size_t qHash(const CreateTicketMessageModel &value, size_t seed)
{
    return qHashMulti(seed, value.text);
}

} // namespace tervane::domain

#include "moc_create_ticket_message_model.cpp"
