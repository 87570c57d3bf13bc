/*
 * Builds the log text, which carries the content field, and a hash over that same field, and pulls
 * in the moc output.
 */
#include "domain/entities/content_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString ContentModel::toString() const
{
    return EntityText("ContentModel")
        .field("content", content)
        .str();
}

size_t qHash(const ContentModel &value, size_t seed)
{
    return qHashMulti(seed, value.content);
}

} // namespace tervane::domain

#include "moc_content_model.cpp"
