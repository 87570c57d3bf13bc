#pragma once

#include "shared/json/json.h"

#include <QString>

namespace tervane::app {

// The document as JSON text indented by two spaces, exactly as Json::dump(2) writes it, but fast
// enough for configurations of thousands of outbounds.
[[nodiscard]] QString prettyJson(const shared::Json &document);
// The same document without blanks or line breaks, exactly as Json::dump() writes it.
[[nodiscard]] QString compactJson(const shared::Json &document);

} // namespace tervane::app
