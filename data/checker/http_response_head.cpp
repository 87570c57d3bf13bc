/*
 * Turns the raw bytes of a response head into a status, a reason and an ordered field list, and
 * looks fields up by name. The parser cuts the head into lines, matches the first against the
 * status line pattern, then splits each further line at its first colon. One bad line rejects the
 * whole head, so a caller gets a complete result or nothing.
 */
#include "data/checker/http_response_head.h"

#include <QRegularExpression>

#include <algorithm>

namespace tervane::data {

namespace {

bool isTokenChar(char c)
{
    static const QByteArrayView extra = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || extra.contains(c);
}

} // namespace

QList<QByteArray> HttpResponseHead::values(QByteArrayView name) const
{
    QList<QByteArray> found;
    for (const auto &[key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            found.append(value);
    }
    return found;
}

std::optional<HttpResponseHead> parseResponseHead(QByteArrayView head)
{
    static const QRegularExpression statusLine(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(HTTP/1\.[01] (\d{3})(?: ([^\r\n]*))?)")));
    QList<QByteArrayView> lines;
    // With <=, a head that ends in '\n' yields a last empty line, which has no colon and fails the
    // parse.
    for (qsizetype start = 0; start <= head.size();) {
        qsizetype end = head.indexOf('\n', start);
        if (end < 0)
            end = head.size();
        QByteArrayView line = head.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
        start = end + 1;
    }
    const auto match = statusLine.match(QString::fromLatin1(lines.value(0)));
    if (!match.hasMatch())
        return std::nullopt;

    HttpResponseHead parsed;
    parsed.status = match.captured(1).toInt();
    // Empty when the server sends no reason, as in "HTTP/1.1 200".
    parsed.reason = match.captured(2).toLatin1();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        const QByteArrayView name = line.first(colon);
        // A folded line that holds a colon gets this far, but its leading space is not a token
        // character.
        if (!std::all_of(name.begin(), name.end(), isTokenChar))
            return std::nullopt;
        parsed.headers.append({name.toByteArray(), line.sliced(colon + 1).trimmed().toByteArray()});
    }
    return parsed;
}

} // namespace tervane::data
