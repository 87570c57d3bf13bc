#pragma once

#include "domain/entities/check_proxy_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace tervane::app {

// One proxy as the checker's input field takes it: "host:port" or "host:port:user:password".
// Any other number of colon-separated parts (an IPv6 address included) is not a proxy. The port
// stays text; the checker judges it.
[[nodiscard]] std::optional<domain::CheckProxyModel> parseSingleCheckProxy(const QString &text);

// Every proxy of the field's text: tokens are separated by runs of blanks, commas and line
// breaks; tokens that are not proxies are skipped. Input order is kept.
[[nodiscard]] QList<domain::CheckProxyModel> parseMultipleCheckProxies(const QString &text);

} // namespace tervane::app
