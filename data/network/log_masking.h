#pragma once

#include "data/network/http_headers.h"
#include "shared/json/json.h"

#include <QString>
#include <QUrl>

#include <string_view>

namespace tervane::data {

// Fields whose values never reach the log (shared::isSecretFieldName, and a confirmation code
// beside its e-mail), at any depth; share links in text values lose their credentials.
[[nodiscard]] bool isSecretField(std::string_view name);
[[nodiscard]] shared::Json maskSecretFields(const shared::Json &value);
// A body for the log: JSON with secret fields masked, or text with secret-looking fields masked.
[[nodiscard]] QString maskedBodyText(const shared::Json &body);
// Authorization, cookies and the like are hidden; other headers are shown.
[[nodiscard]] QString maskedHeadersText(const HttpHeaders &headers);
// The URL without user information, secret query values masked.
[[nodiscard]] QString maskedUrlText(const QUrl &url);

} // namespace tervane::data
