#pragma once

#include "shared/json/json.h"

namespace tervane::domain {

// Query parameters of a web-API call ("limit", "offset" and filters), in the order they are sent.
using QueryMap = shared::Json;
// A JSON request body as the endpoint's Part names its keys.
using BodyMap = shared::Json;

} // namespace tervane::domain
