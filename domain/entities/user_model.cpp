/*
 * Produces the log text and the hash of a user from the id and the email address, in that order.
 */
#include "domain/entities/user_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString UserModel::toString() const
{
    return EntityText("UserModel")
        .field("id", id)
        .field("email", email)
        .str();
}

size_t qHash(const UserModel &value, size_t seed)
{
    return qHashMulti(seed, value.id, value.email);
}

} // namespace tervane::domain

#include "moc_user_model.cpp"
