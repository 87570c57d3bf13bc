#pragma once

#include "tessel_singbox_client/parser/share_models.h"

#include <vector>

namespace tessel::singbox {

// Wraps parsed outbounds in the package's default profile: a "proxy" selector over them, a
// direct outbound, TUN and local mixed inbounds, DNS servers and rules, route rules and logging.
// The outbounds are kept as given and in order. Throws ShareParseException.
[[nodiscard]] Json assembleProfile(std::vector<Json> outbounds);

// A non-empty outbounds list and at least one of inbounds, route, dns.
[[nodiscard]] bool isCompleteSingboxConfig(const Json &config);

// Copies of the configuration's outbounds that carry traffic (not selectors, tests, direct,
// block or dns, nor ones without a type).
[[nodiscard]] std::vector<Json> extractProxyOutbounds(const Json &config);

} // namespace tessel::singbox
