#pragma once

#include "shared/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>

namespace tessel::singbox {

using Json = tervane::shared::Json;

// One outbound object of the core's configuration while a result is built: its "type" and
// "tag" are strings.
using ParsedOutbound = Json;

// The one failure of the import path. Its message never holds a link's credentials.
class ShareParseException : public std::exception {
public:
    explicit ShareParseException(QString message);

    [[nodiscard]] const QString &message() const { return _message; }
    // "ShareParseException: " followed by the message.
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char *what() const noexcept override { return _what.constData(); }

private:
    QString _message;
    QByteArray _what;
};

// A line or link that could not be used (or was used with a remark). The input is kept with its
// credentials masked, as warnings end up in error texts and logs.
struct ShareParseWarning {
    QString message;
    QString input;
    // The whole link was left out (not only one of its options).
    bool linkSkipped = false;

    [[nodiscard]] QString toString() const;
    [[nodiscard]] bool operator==(const ShareParseWarning &other) const = default;
};

using ShareWarnings = QList<ShareParseWarning>;

// The imported configuration: the assembled profile, or a complete configuration as given.
struct ShareParseResult {
    Json config;
    // What was dropped on the way: options left out and links that could not be read (masked).
    ShareWarnings warnings;
};

} // namespace tessel::singbox
