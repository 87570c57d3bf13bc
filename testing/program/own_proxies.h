#pragma once

#include "domain/entities/local_proxy_model.h"

#include <QDateTime>
#include <QString>

namespace tervane::testing {

// An own proxy as the local-proxy form saves a new one: `fields` (HTTP with credentials unless
// they say otherwise), created and last changed at `stamp`.
[[nodiscard]] inline domain::LocalProxyModel newOwnProxy(domain::LocalProxyModel fields, const QString &stamp)
{
    fields.createdAt = stamp;
    fields.updatedAt = stamp;
    return fields;
}

// How the form stamps a record it saves at `at`: local time, to the millisecond.
[[nodiscard]] inline QString formStamp(const QDateTime &at)
{
    return at.toLocalTime().toString(Qt::ISODateWithMs);
}

// The user's home router as an own SOCKS5 proxy with credentials, saved at `stamp`.
[[nodiscard]] inline domain::LocalProxyModel homeRouter(const QString &stamp)
{
    return newOwnProxy({.name = QStringLiteral("Home router"),
                        .host = QStringLiteral("192.0.2.44"),
                        .port = 1080,
                        .protocol = shared::TypeProxyEnum::socks,
                        .username = QStringLiteral("router-user")},
                       stamp);
}

} // namespace tervane::testing
