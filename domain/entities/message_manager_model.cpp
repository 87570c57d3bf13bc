/*
 * Builds the log text of a support agent and hashes the same id and name, so two equal agents land
 * in the same hash bucket.
 */
#include "domain/entities/message_manager_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString MessageManagerModel::toString() const
{
    return EntityText("MessageManagerModel")
        .field("id", id)
        .field("name", name)
        .str();
}

size_t qHash(const MessageManagerModel &value, size_t seed)
{
    return qHashMulti(seed, value.id, value.name);
}

} // namespace tervane::domain

#include "moc_message_manager_model.cpp"
