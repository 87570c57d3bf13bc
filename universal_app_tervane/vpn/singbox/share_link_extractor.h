#pragma once

#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::app {

// Finds the VLESS or Shadowsocks link in the server's answer to an enable-protocol request and
// tags it with the outbound tag of its proxy and protocol.
class ShareLinkExtractor {
public:
    // Searches strings, the usual keys of objects first, then every value, then list elements.
    [[nodiscard]] static std::optional<QString> extractShareLink(const shared::Json &value);
    // The link with the tag as its name (everything after the link's own "#" is replaced).
    [[nodiscard]] static QString withOutboundTag(const QString &link, const QString &tag);
};

} // namespace tervane::app
