/*
 * Builds the log text and the hash of a country and pulls in its moc output.
 */
#include "domain/entities/country_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString CountryModel::toString() const
{
    return EntityText("CountryModel")
        .field("code", code)
        .field("nameEn", nameEn)
        .field("nameRu", nameRu)
        .field("nameLocal", nameLocal)
        .field("flagUrl", flagUrl)
        .str();
}

// Takes in all five fields that operator== compares; hashing a field left out of the comparison
// would break hashed lookups.
size_t qHash(const CountryModel &value, size_t seed)
{
    return qHashMulti(seed, value.code, value.nameEn, value.nameRu, value.nameLocal, value.flagUrl);
}

} // namespace tervane::domain

#include "moc_country_model.cpp"
