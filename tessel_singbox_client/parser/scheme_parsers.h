#pragma once

#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/share_models.h"

#include <QString>

namespace tessel::singbox {

class TagAllocator;

// Reads one share link by its scheme into one outbound object of the core's configuration.
// Throws ShareParseException for a link it refuses; non-fatal remarks go to `warnings`.
[[nodiscard]] Json parseShareScheme(const QString &line, TagAllocator &tags, ShareWarnings &warnings);
// The same for a link already taken apart: HTTP and SOCKS links are read from their parts, any
// other scheme from the link's text.
[[nodiscard]] Json parseShareSchemeUri(const ShareUri &uri, TagAllocator &tags, ShareWarnings &warnings);

} // namespace tessel::singbox
