/*
 * Writes the log text of a ticket message and computes its hash, with care for the optional
 * manager.
 */
#include "domain/entities/message_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString MessageModel::toString() const
{
    return EntityText("MessageModel")
        .field("id", id)
        .field("text", text)
        .field("created", created)
        .field("manager", manager)
        .field("viewed", viewed)
        .str();
}

size_t qHash(const MessageModel &value, size_t seed)
{
    // managerOrEmpty() gives a default manager when there is none, so has_value() is hashed as
    // well to tell that case from a present manager with id 0 and no name.
    return qHashMulti(seed,
                      value.id, value.text, value.created, value.manager.has_value(), value.managerOrEmpty(),
                      value.viewed);
}

} // namespace tervane::domain

#include "moc_message_model.cpp"
