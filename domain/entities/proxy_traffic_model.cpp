/*
 * Writes the log text of a traffic total and computes its hash, both from the traffic key first
 * and the downloaded bytes second.
 */
#include "domain/entities/proxy_traffic_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString ProxyTrafficModel::toString() const
{
    return EntityText("ProxyTrafficModel")
        .field("trafficKey", trafficKey)
        .field("downloadedBytes", downloadedBytes)
        .str();
}

size_t qHash(const ProxyTrafficModel &value, size_t seed)
{
    return qHashMulti(seed, value.trafficKey, value.downloadedBytes);
}

} // namespace tervane::domain

#include "moc_proxy_traffic_model.cpp"
