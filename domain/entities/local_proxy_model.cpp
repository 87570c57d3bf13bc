/*
 * Writes the log text of a locally stored proxy and computes its hash. Both go through the same
 * twelve members in the same order.
 */
#include "domain/entities/local_proxy_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString LocalProxyModel::toString() const
{
    // secretId is printed in the open because it only points to the password, which this value
    // does not hold.
    return EntityText("LocalProxyModel")
        .field("localId", localId)
        .field("name", name)
        .field("host", host)
        .field("port", port)
        .field("protocol", protocol)
        .field("authenticationMethod", authenticationMethod)
        .field("username", username)
        .field("secretId", secretId)
        .field("publicIp", publicIp)
        .field("countryCode", countryCode)
        .field("createdAt", createdAt)
        .field("updatedAt", updatedAt)
        .str();
}

size_t qHash(const LocalProxyModel &value, size_t seed)
{
    // Both enumerations are cast to int before hashing. The order counts too: swapping name and
    // host gives a different sequence to combine.
    return qHashMulti(seed,
                      value.localId, value.name, value.host, value.port, static_cast<int>(value.protocol),
                      static_cast<int>(value.authenticationMethod), value.username, value.secretId, value.publicIp,
                      value.countryCode, value.createdAt, value.updatedAt);
}

} // namespace tervane::domain

#include "moc_local_proxy_model.cpp"
