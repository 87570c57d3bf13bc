#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

#include <optional>

namespace tervane::data {

// The status line and header fields of an HTTP/1.x response. Fields keep their order and
// repetitions, so a header sent twice can be told from one sent once.
struct HttpResponseHead {
    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The values of every field with this name (case-insensitive), in order.
    [[nodiscard]] QList<QByteArray> values(QByteArrayView name) const;
    [[nodiscard]] bool isSuccess() const { return status >= 200 && status < 300; }
};

// Parses the head without its closing blank line. Nothing when it is not an HTTP/1.x response
// head: a malformed status line, a field without a name or colon, or a folded line.
[[nodiscard]] std::optional<HttpResponseHead> parseResponseHead(QByteArrayView head);

} // namespace tervane::data
