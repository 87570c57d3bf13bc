#pragma once

#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/share_models.h"

#include <QString>

#include <variant>
#include <vector>

namespace tessel::singbox {

// The import entry: a whole core configuration or a list of outbounds in JSON, a base64
// subscription, or share links one per line, turned into one core configuration.
class ShareParser {
public:
    // Throws ShareParseException when nothing can be imported; lines that fail while another
    // succeeds are skipped.
    [[nodiscard]] static ShareParseResult parse(const QString &text);
    // Links one after another, read as parse() reads them one per line; a text may hold several
    // lines. A link a client made from its own records can come already taken apart, which spares
    // writing and reading it back (its `link` text may then be empty).
    using ShareEntry = std::variant<QString, ShareUri>;
    [[nodiscard]] static ShareParseResult parseEntries(const std::vector<ShareEntry> &entries);
};

[[nodiscard]] bool isKnownOutboundType(const QString &type);

} // namespace tessel::singbox
