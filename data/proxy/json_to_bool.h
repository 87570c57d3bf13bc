#pragma once

#include "shared/json/json.h"

#include <optional>

namespace tervane::data {

// A flag the server may send as a boolean, a number (non-zero is true) or a text ("true", "1",
// "false", "0", trimmed, any case). Anything else, null included, gives nothing.
[[nodiscard]] std::optional<bool> jsonToBool(const shared::Json &value);

} // namespace tervane::data
