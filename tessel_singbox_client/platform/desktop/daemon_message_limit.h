#pragma once

#include <cstdint>

namespace tessel::singbox {

// The largest message the daemon and its configuration-check worker take: gRPC's default receive
// limit, which neither raises. A configuration travels as the one text field of its request.
inline constexpr std::int64_t kDaemonMessageLimit = 4 * 1024 * 1024;
// Room for the text's own field header and the request's start options.
inline constexpr std::int64_t kConfigRequestEnvelope = 64;
// The most bytes of UTF-8 configuration text that reach the daemon in one request.
inline constexpr std::int64_t kMaxConfigBytes = kDaemonMessageLimit - kConfigRequestEnvelope;

} // namespace tessel::singbox
