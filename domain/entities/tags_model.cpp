/*
 * Produces the log text and the hash of a tag from its id, value and colour, in that order.
 */
#include "domain/entities/tags_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString TagsModel::toString() const
{
    return EntityText("TagsModel")
        .field("id", id)
        .field("value", value)
        .field("color", color)
        .str();
}

size_t qHash(const TagsModel &value, size_t seed)
{
    // The colour enters as its integer value.
    return qHashMulti(seed, value.id, value.value, static_cast<int>(value.color));
}

} // namespace tervane::domain

#include "moc_tags_model.cpp"
