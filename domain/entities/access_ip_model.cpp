/*
 * Builds the log text and the hash of an access entry and pulls in its moc output.
 */
#include "domain/entities/access_ip_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString AccessIpModel::toString() const
{
    return EntityText("AccessIpModel")
        .field("id", id)
        .field("name", name)
        .field("value", value)
        .str();
}

// Covers the same three fields as operator==, so equal entries hash alike.
size_t qHash(const AccessIpModel &value, size_t seed)
{
    return qHashMulti(seed, value.id, value.name, value.value);
}

} // namespace tervane::domain

#include "moc_access_ip_model.cpp"
