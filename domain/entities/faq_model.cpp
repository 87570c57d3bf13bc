/*
 * Builds the log text of an FAQ entry field by field and hashes the same three fields that
 * operator== compares, so equal entries get equal hashes.
 */
#include "domain/entities/faq_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString FAQModel::toString() const
{
    return EntityText("FAQModel")
        .field("id", id)
        .field("titleQustion", titleQustion)
        .field("titleAnswer", titleAnswer)
        .str();
}

size_t qHash(const FAQModel &value, size_t seed)
{
    return qHashMulti(seed, value.id, value.titleQustion, value.titleAnswer);
}

} // namespace tervane::domain

#include "moc_faq_model.cpp"
