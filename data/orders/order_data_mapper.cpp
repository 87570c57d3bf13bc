/*
 * Turns a wire order into the domain entity, filling each absent field with its default. Negative
 * or unknown numbers pass through unchanged.
 */
#include "data/orders/order_data_mapper.h"

namespace tervane::data {

domain::OrderModel OrderDataMapper::toModel(const std::optional<OrderData> &data)
{
    // A missing order becomes one with no fields set.
    const OrderData order = data.value_or(OrderData{});
    return domain::OrderModel{
        .id = order.id.value_or(0),
        .createDate = order.createDate.value_or(QString()),
        .ipType = order.ipType.value_or(1),
        .ipVersion = order.ipVersion.value_or(4),
        .countryId = order.countryId.value_or(QString()),
        .proxyCount = order.proxyCount.value_or(0),
        .earliestDateEnd = order.earliestDateEnd.value_or(QString()),
    };
}

} // namespace tervane::data
