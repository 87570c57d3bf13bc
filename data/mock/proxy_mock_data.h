#pragma once

#include "shared/json/json.h"

namespace tervane::data {

// Sample answers of the proxy, orders and countries endpoints, each built once at first use.
class ProxyMockData {
public:
    // Two proxies in the wire form of GET "/proxies".
    [[nodiscard]] static const shared::Json &successProxyModel();
    // Two orders in the wire form of GET "/orders".
    [[nodiscard]] static const shared::Json &successOrdersModel();
    // {"has_next": false, "page": 1, "data": [99 countries]}: keyed "data", unlike the live
    // answer's "countries".
    [[nodiscard]] static const shared::Json &successCountriesModel();
};

} // namespace tervane::data
