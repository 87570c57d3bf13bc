#pragma once

#include "shared/json/json.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrlQuery>

#include <utility>

namespace tervane::testing {

// One request as the fake web API received it: the journal keeps these in arrival order.
struct FakeRequest {
    QString method;
    // Relative to the API root ("/auth", "/health-check").
    QString path;
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Values of the route's "<name>" segments.
    QMap<QString, QString> pathParameters;

    // Empty when absent; names compare without regard to case.
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
    [[nodiscard]] bool hasHeader(const QByteArray &name) const;
    // A discarded value when the body is not JSON.
    [[nodiscard]] shared::Json json() const;
    // The token of "Authorization: Bearer <token>", or empty.
    [[nodiscard]] QString bearerToken() const;
};

} // namespace tervane::testing
