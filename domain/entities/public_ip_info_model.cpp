/*
 * Turns a public IP record into its log text and its hash, taking the address first and the
 * country code second in both.
 */
#include "domain/entities/public_ip_info_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString PublicIpInfoModel::toString() const
{
    return EntityText("PublicIpInfoModel")
        .field("ip", ip)
        .field("countryCode", countryCode)
        .str();
}

size_t qHash(const PublicIpInfoModel &value, size_t seed)
{
    return qHashMulti(seed, value.ip, value.countryCode);
}

} // namespace tervane::domain

#include "moc_public_ip_info_model.cpp"
