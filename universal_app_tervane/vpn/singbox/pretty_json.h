#pragma once

#include "shared/json/json.h"

#include <QString>

#include <cstdint>

namespace tervane::app {

// The document as JSON text indented by two spaces, exactly as Json::dump(2) writes it, but fast
// enough for configurations of thousands of outbounds.
[[nodiscard]] QString prettyJson(const shared::Json &document);
// The same document without blanks or line breaks, exactly as Json::dump() writes it.
[[nodiscard]] QString compactJson(const shared::Json &document);
// The fewest UTF-8 bytes the pretty or compact text of the document can take, counted without
// writing it (escapes and replaced bytes only add to the text): a document already over a size
// limit by this count need not be written to learn that it does not fit.
[[nodiscard]] std::int64_t prettyJsonMinUtf8Bytes(const shared::Json &document);
[[nodiscard]] std::int64_t compactJsonMinUtf8Bytes(const shared::Json &document);

} // namespace tervane::app
