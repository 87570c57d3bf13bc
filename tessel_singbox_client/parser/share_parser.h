#pragma once

#include "tessel_singbox_client/parser/share_models.h"

#include <QString>

namespace tessel::singbox {

// The import entry: a whole core configuration or a list of outbounds in JSON, a base64
// subscription, or share links one per line, turned into one core configuration.
class ShareParser {
public:
    // Throws ShareParseException when nothing can be imported; lines that fail while another
    // succeeds are skipped.
    [[nodiscard]] static ShareParseResult parse(const QString &text);
};

[[nodiscard]] bool isKnownOutboundType(const QString &type);

} // namespace tessel::singbox
