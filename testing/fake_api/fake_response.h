/*
 * Describes one answer as plain data: status, body, content type and extra headers. The factories
 * fill it in, and the server turns it into HTTP text only when it writes to the socket.
 */
#pragma once

#include "shared/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace tervane::testing {

// An answer of the fake web API.
struct FakeResponse {
    int status = 200;
    QByteArray body;
    // Sent only together with a body that is not empty.
    QByteArray contentType = QByteArrayLiteral("application/json");
    QList<std::pair<QByteArray, QByteArray>> headers;

    [[nodiscard]] static FakeResponse json(const shared::Json &body, int status = 200);
    [[nodiscard]] static FakeResponse text(QByteArray body, int status = 200,
                                           QByteArray contentType = QByteArrayLiteral("text/plain; charset=utf-8"));
    // No body at all.
    [[nodiscard]] static FakeResponse empty(int status);
    [[nodiscard]] static FakeResponse redirect(const QString &location, int status = 301);
};

} // namespace tervane::testing
