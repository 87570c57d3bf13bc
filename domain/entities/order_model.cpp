/*
 * Writes the log text of an order and computes its hash over the same seven fields in the same
 * order. The address kind and family are plain integers, so a default order prints "ipType: 1,
 * ipVersion: 4".
 */
#include "domain/entities/order_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString OrderModel::toString() const
{
    return EntityText("OrderModel")
        .field("id", id)
        .field("createDate", createDate)
        .field("ipType", ipType)
        .field("ipVersion", ipVersion)
        .field("countryId", countryId)
        .field("proxyCount", proxyCount)
        .field("earliestDateEnd", earliestDateEnd)
        .str();
}

size_t qHash(const OrderModel &value, size_t seed)
{
    return qHashMulti(seed,
                      value.id, value.createDate, value.ipType, value.ipVersion, value.countryId, value.proxyCount,
                      value.earliestDateEnd);
}

} // namespace tervane::domain

#include "moc_order_model.cpp"
