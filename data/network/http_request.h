#pragma once

#include "data/network/http_headers.h"
#include "shared/json/json.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

namespace tervane::data {

// One request as it travels through the interceptors of an HTTP client: every setting the
// transport needs, copied from the client's options when the request is made.
struct HttpRequest {
    QByteArray method = QByteArrayLiteral("GET");
    QString baseUrl;
    // Appended to the base URL as it stands; an absolute http(s) URL replaces the base URL.
    QString path;
    // A JSON object; arrays repeat their key, null sends the key with no value.
    shared::Json queryParameters = shared::Json::object();
    HttpHeaders headers;
    // Sent as JSON text; absent means no body at all.
    std::optional<shared::Json> body;
    // Per-request data of the interceptors.
    QVariantMap extra;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    bool followRedirects = true;
    // Where a request that waited for its turn is sent when the turn comes (none: its own base
    // URL): the base URL it had may have failed over meanwhile.
    std::function<QString()> baseUrlAtTurn;

    [[nodiscard]] QUrl uri() const;
};

// The query text of a JSON object of parameters, fully percent-encoded.
[[nodiscard]] QString encodeQuery(const shared::Json &parameters);

} // namespace tervane::data
