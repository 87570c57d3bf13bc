#pragma once

#include "tessel_singbox_client/parser/share_models.h"
#include "tessel_singbox_client/parser/share_query.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace tessel::singbox {

// One share link split by parseShareUri.
struct ShareUri {
    QString link;                    // the whole link, trimmed
    QString scheme;                  // lower case
    std::optional<QString> userInfo; // percent-decoded as a whole; none when the link has no "@"
    QString host;                    // trimmed, without brackets, never empty
    int port = 0;                    // 1 to 65535; the scheme's default when none is given
    QString path;                    // with its leading "/"; empty when absent
    Query query;
    QString name;                    // the percent-decoded fragment

    // The user info up to its first ":" (all of it without ":"). The written user info is split
    // before each half is decoded, so an encoded ":" stays inside the user name.
    [[nodiscard]] const std::optional<QString> &user() const { return _user; }
    // The user info after its first ":"; none without ":".
    [[nodiscard]] const std::optional<QString> &password() const { return _password; }
    // Sets the user info from a user name and a password that are already decoded.
    void setCredentials(const QString &user, const std::optional<QString> &password);
    // Sets the user info from its text as a link writes it.
    void setWrittenUserInfo(QStringView written);
    [[nodiscard]] bool hostIsIp() const;

private:
    std::optional<QString> _user;
    std::optional<QString> _password;
};

// Splits a loosely written share link. The user info ends at the first "@" that is followed by a
// host, an optional port and then the end, "/", "?" or "#": "/", "?", "#", "@" and "+" inside an
// unencoded password survive, and an "@" in the path, query or name is not taken for it.
[[nodiscard]] ShareUri parseShareUri(const QString &link);
// parseShareUri for a link with user info; nothing, and no error, for a link without.
[[nodiscard]] std::optional<ShareUri> parseShareUriWithUserInfo(const QString &link);

// The position of the "#" that starts the link's name, or -1; a "#" inside the user info is not it.
[[nodiscard]] qsizetype shareFragmentStart(QStringView link);

// A Shadowsocks link in the legacy form: "ss://" and the base64 of "method:password@host:port",
// then an optional "?" query and "#" name. It has no user info of its own, so an "@" in its name
// does not end one.
[[nodiscard]] bool isLegacyShadowsocksLink(QStringView link);

// The position of the first "://", or -1.
[[nodiscard]] qsizetype schemeSeparator(QStringView text);

// The host parseShareUri would give, without the rest of its work; nothing where it has none.
// Unlike parseShareUri this does not check the port.
[[nodiscard]] std::optional<QString> shareLinkHost(QStringView link);

// "0" to "9" only, unlike QChar::isDigit.
[[nodiscard]] inline bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The port a scheme uses when its link gives none.
[[nodiscard]] int defaultPortFor(QStringView scheme);

// Four dot-separated decimal parts from 0 to 255, or any text with ":".
[[nodiscard]] bool looksLikeIpLiteral(QStringView host);
[[nodiscard]] bool isIpv4Literal(QStringView host);
[[nodiscard]] bool isIpv4Literal(std::string_view host);

[[nodiscard]] bool isTruthy(const std::optional<QString> &value);
// "+" is a blank, then percent-escapes are read as UTF-8; a broken escape or malformed UTF-8
// gives the text exactly as given.
[[nodiscard]] QString decodeComponent(QStringView text);
// Percent-escapes read as UTF-8 with "+" kept as it is (user info); the text as given on failure.
[[nodiscard]] QString decodeUserInfo(QStringView text);
// Every character except the unreserved ones written as percent-escaped UTF-8 (a blank is "%20").
[[nodiscard]] QString encodeComponent(QStringView text);
// encodeComponent written onto the end of `out`.
void appendEncodedComponent(QString &out, QStringView text);
// Tolerant base64 (URL-safe letters, missing padding, whitespace); nothing unless the bytes
// decode and are well-formed UTF-8.
[[nodiscard]] std::optional<QString> decodeBase64(QStringView text);
// Optional sign and decimal digits only; nothing on anything else or on overflow.
[[nodiscard]] std::optional<qint64> parseInteger(QStringView text);

struct MethodPassword {
    QString method;
    QString password;
};
[[nodiscard]] MethodPassword splitMethodPassword(const QString &userInfo);

// The member named `key` among an object's members, or their end. Names are compared by length
// first, as most differ in length: a large configuration looks up tens of thousands of them.
template<typename Members>
[[nodiscard]] auto findMember(Members &members, std::string_view key)
{
    return std::find_if(members.begin(), members.end(), [key](const auto &member) {
        return member.first.size() == key.size() && std::string_view(member.first) == key;
    });
}

// A copy without null, false, "", 0, empty lists and objects that are empty once compacted.
[[nodiscard]] Json compact(Json object);

// object[key] = value, unless compaction would leave the value out (an object value is compacted
// first). Builders put their keys this way instead of compacting a finished object.
void putCompacted(Json &object, const char *key, Json value);

// "10" -> "10s"; units are put in lower case; nothing for a blank value; throws on anything else.
[[nodiscard]] std::optional<QString> parseDuration(const std::optional<QString> &text);

// The link with its user info, secret query values and base64 bodies replaced by "***", for
// error texts and logs.
[[nodiscard]] QString maskShareLink(const QString &text);

// Whether a value nests objects and arrays deeper than any share input does. Values are printed
// and compared recursively, so a crafted document that deep must be refused before it is used.
[[nodiscard]] bool nestsTooDeeply(const Json &value);

// JSON helpers: a value "as text" (strings as they are, numbers and flags written out, null empty)
// and a string value from a text.
[[nodiscard]] QString jsonText(const Json &value);
// UTF-8 in one allocation (most texts of a link are ASCII).
[[nodiscard]] std::string toUtf8String(QStringView text);
[[nodiscard]] inline Json jsonString(const QString &text) { return Json(toUtf8String(text)); }
[[nodiscard]] inline Json jsonString(const std::optional<QString> &text)
{
    return text ? Json(toUtf8String(*text)) : Json();
}
// An empty object with room for `capacity` keys. Objects of the configuration keep their keys in
// a vector whose entries are copied, not moved, when it grows, so builders reserve up front.
[[nodiscard]] inline Json objectWithCapacity(size_t capacity)
{
    Json object = Json::object();
    object.get_ref<Json::object_t &>().reserve(capacity);
    return object;
}
[[nodiscard]] inline Json jsonInteger(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json();
}

// "A" + quoted value + "B" messages.
[[nodiscard]] inline QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace tessel::singbox
