/*
 * Writes the log text of a traffic checkpoint and hashes the same two fields, so checkpoints with
 * one key but different byte counts count as different values.
 */
#include "domain/entities/proxy_traffic_checkpoint_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString ProxyTrafficCheckpointModel::toString() const
{
    return EntityText("ProxyTrafficCheckpointModel")
        .field("trafficKey", trafficKey)
        .field("singboxDownloadedBytes", singboxDownloadedBytes)
        .str();
}

size_t qHash(const ProxyTrafficCheckpointModel &value, size_t seed)
{
    return qHashMulti(seed, value.trafficKey, value.singboxDownloadedBytes);
}

} // namespace tervane::domain

#include "moc_proxy_traffic_checkpoint_model.cpp"
