#pragma once

#include "tessel_singbox_client/parser/share_models.h"
#include "tessel_singbox_client/parser/share_query.h"

#include <QString>

#include <optional>

namespace tessel::singbox {

// The option builders shared by the share-link schemes. They read every spelling that circulates
// and return compacted option objects of the core's outbound format (null when absent).

// The TLS object, or null when the link asks for none. `link` is only quoted (masked) in warnings.
[[nodiscard]] Json buildTls(bool tlsOnByDefault, const QString &link, const Query &query,
                            const std::optional<QString> &serverNameHint, ShareWarnings &warnings, bool force = false);

struct TransportBuild {
    Json transport;      // null for plain TCP
    bool isQuic = false; // the caller then forces TLS on
};

// A given optional value replaces the query lookup for it (an empty text counts as given).
struct TransportOverrides {
    std::optional<QString> network;
    std::optional<QString> headerType;
    std::optional<QString> path;
    std::optional<QString> host;
};

[[nodiscard]] TransportBuild buildTransport(const QString &link, const Query &query, ShareWarnings &warnings,
                                            const TransportOverrides &overrides = {});
// "ws", "http", "grpc", "httpupgrade", "quic", or nothing for plain TCP; throws on unknown ones.
[[nodiscard]] std::optional<QString> normalizeTransportType(const std::optional<QString> &network,
                                                            const std::optional<QString> &headerType,
                                                            const QString &link, ShareWarnings &warnings);
[[nodiscard]] Json buildMultiplex(const Query &query);
// Null, true, or {"enabled": true, "version": n}.
[[nodiscard]] Json buildUdpOverTcp(const Query &query);
// Added in place after the outbound's compaction.
void applyDialerOptions(Json &outbound, const Query &query);
void applyQuicOptions(Json &outbound, const Query &query);
[[nodiscard]] Json parseExtraHeaders(const Query &query);
// A SHA-256 public-key pin as a one-element list of standard base64, or null.
[[nodiscard]] Json encodePublicKeyPin(const QString &text);

// Adds a warning about `link`, whose credentials are masked.
void addShareWarning(ShareWarnings &warnings, const QString &message, const QString &link);
// Options that name a file on this machine never come from a link: the warning says so.
void warnDroppedPathOption(ShareWarnings &warnings, const QString &option, const QString &link);

} // namespace tessel::singbox
