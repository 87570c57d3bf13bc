/*
 * Writes the log text of an MTProto proxy and computes its hash. The two part ways on sensitive
 * values: the text masks them, the hash takes them in full.
 */
#include "domain/entities/mt_proxy_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString MtProxyModel::toString() const
{
    // secret and url must go through secret() here; with field() the link would print the secret
    // it embeds.
    return EntityText("MtProxyModel")
        .field("id", id)
        .field("ip", ip)
        .field("port", port)
        .secret("secret", secret)
        .secret("url", url)
        .field("countryId", countryId)
        .field("orderId", orderId)
        .field("autoRenewal", autoRenewal)
        .field("startDate", startDate)
        .field("endDate", endDate)
        .field("suspendedTill", suspendedTill)
        .field("comment", comment)
        .field("tags", tags)
        .str();
}

size_t qHash(const MtProxyModel &value, size_t seed)
{
    // Two proxies that differ only in their secret are not equal, so the real value is hashed and
    // not the mask.
    return qHashMulti(seed,
                      value.id, value.ip, value.port, value.secret, value.url, value.countryId, value.orderId,
                      value.autoRenewal, value.startDate, value.endDate, value.suspendedTill, value.comment,
                      value.tags);
}

} // namespace tervane::domain

#include "moc_mt_proxy_model.cpp"
