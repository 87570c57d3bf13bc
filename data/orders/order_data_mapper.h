#pragma once

#include "data/orders/models/order_data.h"
#include "domain/entities/order_model.h"

#include <optional>

namespace tervane::data {

// Absent address kind and family become 1 (dedicated) and 4 (IPv4), not 0; no order at all
// gives an order of defaults.
class OrderDataMapper {
public:
    [[nodiscard]] static domain::OrderModel toModel(const std::optional<OrderData> &data);
};

} // namespace tervane::data
