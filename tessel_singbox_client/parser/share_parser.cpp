/*
 * Turns import text into one configuration by trying JSON, then unwrapping base64 and trying JSON
 * again, and finally reading links line by line. The JSON step returns nothing for text it does
 * not recognise, which passes control on, but throws for JSON it recognises and can't import,
 * which ends the attempt. Links gather in a LinkReader, whose finish() comes last because it moves
 * the outbounds and warnings out. Outbounds from either route get their tags from one allocator
 * before assembleProfile builds the result; a complete configuration skips both steps.
 */
#include "tessel_singbox_client/parser/share_parser.h"

#include "tessel_singbox_client/config/config_assembler.h"
#include "tessel_singbox_client/parser/scheme_parsers.h"
#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/tag_allocator.h"

#include <QRegularExpression>

#include <algorithm>

namespace tessel::singbox {

namespace {

// Groups only refer to other outbounds, and "direct" and "block" lead to no proxy server, so none
// of these is worth importing by itself.
bool isImportableOutboundType(const QString &type)
{
    return isKnownOutboundType(type) && type != u"selector" && type != u"urltest" && type != u"direct"
           && type != u"block";
}

// A missing "type" gives an empty text, which is no known type, so such objects are turned down
// without a separate check.
QString typeOf(const Json &object)
{
    const auto found = object.find("type");
    return found == object.end() ? QString() : jsonText(*found);
}

void ensureTags(std::vector<Json> &outbounds)
{
    TagAllocator tags;
    for (Json &outbound : outbounds) {
        const auto found = outbound.find("tag");
        // A missing or null tag counts as no wish; a number or flag is wished for by its text.
        const std::optional<QString> wanted =
            found == outbound.end() || found->is_null() ? std::nullopt : std::optional<QString>(jsonText(*found));
        const auto type = outbound.find("type");
        const QString fallback = type == outbound.end() ? QStringLiteral("proxy") : jsonText(*type);
        // Both lookups have been copied into texts by now: adding "tag" can grow the object's
        // vector, after which `found` and `type` would no longer be valid.
        outbound["tag"] = toUtf8String(tags.allocate(wanted, fallback));
    }
}

std::optional<ShareParseResult> tryParseJson(const QString &text)
{
    // Bare JSON values such as 12 or "x" are not taken as JSON input; they go on to the base64 and
    // link steps.
    if (!text.startsWith(QLatin1Char('{')) && !text.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Parsing without exceptions gives a discarded value on a syntax error, so broken JSON is
    // still tried as other input.
    Json decoded = Json::parse(toUtf8String(text), nullptr, false);
    if (decoded.is_discarded())
        return std::nullopt;
    if (nestsTooDeeply(decoded))
        throw ShareParseException(QStringLiteral("JSON input is nested too deeply"));

    if (decoded.is_array()) {
        std::vector<Json> outbounds;
        for (Json &element : decoded) {
            // Other elements are left out without a warning; only a list with nothing importable
            // fails.
            if (element.is_object() && isImportableOutboundType(typeOf(element)))
                outbounds.push_back(std::move(element));
        }
        if (outbounds.empty())
            throw ShareParseException(QStringLiteral("JSON array did not contain any sing-box outbounds"));
        ensureTags(outbounds);
        return ShareParseResult{assembleProfile(std::move(outbounds))};
    }
    if (!decoded.is_object())
        return std::nullopt;
    if (decoded.contains("proxies") && !decoded.contains("outbounds"))
        throw ShareParseException(QStringLiteral("Clash JSON/YAML subscriptions are not supported; import a sing-box "
                                                 "JSON config or share URIs (vmess/vless/ss/trojan/hy2/\u2026)"));
    // An "outbounds" that is not an array is ignored, and the object may still pass as a single
    // outbound below.
    if (const auto outbounds = decoded.find("outbounds"); outbounds != decoded.end() && outbounds->is_array()) {
        if (isCompleteSingboxConfig(decoded))
            return ShareParseResult{std::move(decoded)};
        std::vector<Json> proxies = extractProxyOutbounds(decoded);
        if (proxies.empty())
            throw ShareParseException(QStringLiteral("sing-box JSON has no proxy outbounds to import"));
        ensureTags(proxies);
        return ShareParseResult{assembleProfile(std::move(proxies))};
    }
    if (isImportableOutboundType(typeOf(decoded))) {
        std::vector<Json> single;
        single.push_back(std::move(decoded));
        ensureTags(single);
        return ShareParseResult{assembleProfile(std::move(single))};
    }
    return std::nullopt;
}

// A subscription may come base64-wrapped, at most twice.
QString unwrapBase64(const QString &text)
{
    // ":" is no base64 letter, so a text with "://" is already plain.
    if (text.contains(u"://"))
        return text;
    QString current = text;
    for (int pass = 0; pass < 2; ++pass) {
        const auto decoded = decodeBase64(current);
        // A failure in the second pass also returns the original text, not the layer decoded by
        // the first.
        if (!decoded)
            return text;
        QString trimmed = decoded->trimmed();
        if (trimmed == current)
            return text;
        if (trimmed.contains(u"://") || trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('[')))
            return trimmed;
        current = std::move(trimmed);
    }
    return current;
}

// Reads links into outbounds one after another with one tag allocator, so tags stay unique
// across all of them.
class LinkReader {
public:
    // Every line of the text; lines end at "\n" or "\r".
    void readLines(const QString &text)
    {
        const QStringView all(text);
        // Each line end is found with Qt's vectorised search, and its position is kept until the
        // lines pass it, so the text is searched once for each.
        qsizetype nextLineFeed = -1;
        qsizetype nextReturn = -1;
        const auto next = [&all](QLatin1Char c, qsizetype from, qsizetype &found) {
            // A position already passed is searched for again, otherwise it is reused. In a text
            // without "\r" the first search stores the text's size, which no later line start
            // exceeds, so that search runs once.
            if (found < from) {
                found = all.indexOf(c, from);
                if (found < 0)
                    found = all.size();
            }
            return found;
        };
        // "a\r\nb" gives "a", an empty line between the two line ends, and "b". The empty line is
        // skipped below, so "\r\n" needs no case of its own. A start equal to the size is the
        // last, empty line after a closing line end.
        for (qsizetype start = 0; start <= all.size();) {
            const qsizetype end = std::min(next(QLatin1Char('\n'), start, nextLineFeed),
                                           next(QLatin1Char('\r'), start, nextReturn));
            const QStringView line = all.sliced(start, end - start).trimmed();
            start = end + 1;
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(u"//"))
                continue;
            // Set before parsing, so that input whose links all fail reports their errors and not
            // that it held no links.
            _anyLine = true;
            const QString link = line.toString();
            try {
                _outbounds.push_back(parseShareScheme(link, _tags, _warnings));
            } catch (const ShareParseException &error) {
                // Only this exception type is turned into a warning, and reading goes on with the
                // next line; anything else ends the import.
                _warnings.append({error.message(), maskShareLink(link), true});
            }
        }
    }

    // Room for this many outbounds and their tags.
    void reserve(size_t outbounds)
    {
        _outbounds.reserve(_outbounds.size() + outbounds);
        _tags.reserve(qsizetype(outbounds));
    }

    // Handles a link that is already split under the same rules as a line of text: a failure
    // becomes a warning and the following entries are still read.
    void read(const ShareUri &uri)
    {
        _anyLine = true;
        try {
            _outbounds.push_back(parseShareSchemeUri(uri, _tags, _warnings));
        } catch (const ShareParseException &error) {
            _warnings.append({error.message(), maskShareLink(uri.link), true});
        }
    }

    ShareParseResult finish()
    {
        // Blank and comment lines do not count, so input made only of those ends here.
        if (!_anyLine)
            throw ShareParseException(QStringLiteral("No share links found in input"));
        // One usable outbound is enough for success; the links that failed are then reported only
        // through the warnings.
        if (!_outbounds.empty())
            return ShareParseResult{assembleProfile(std::move(_outbounds)), std::move(_warnings)};
        if (_warnings.isEmpty())
            throw ShareParseException(QStringLiteral("No supported share links found"));
        QStringList messages;
        messages.reserve(_warnings.size());
        for (const ShareParseWarning &warning : _warnings)
            messages.append(warning.message);
        // With no outbound at all, the collected messages become one error text, joined without
        // their inputs.
        throw ShareParseException(messages.join(QStringLiteral("; ")));
    }

private:
    TagAllocator _tags;
    ShareWarnings _warnings;
    std::vector<Json> _outbounds;
    bool _anyLine = false;
};

ShareParseResult parseLinks(const QString &text)
{
    LinkReader reader;
    reader.readLines(text);
    return reader.finish();
}

} // namespace

// The comparison is exact, so "VLESS" is not known while "vless" is.
bool isKnownOutboundType(const QString &type)
{
    static const QStringList known{
        QStringLiteral("anytls"),   QStringLiteral("http"),      QStringLiteral("hysteria"),
        QStringLiteral("hysteria2"), QStringLiteral("naive"),    QStringLiteral("shadowsocks"),
        QStringLiteral("shadowtls"), QStringLiteral("snell"),    QStringLiteral("socks"),
        QStringLiteral("ssh"),      QStringLiteral("trojan"),    QStringLiteral("tuic"),
        QStringLiteral("vless"),    QStringLiteral("vmess"),     QStringLiteral("direct"),
        QStringLiteral("block"),    QStringLiteral("selector"),  QStringLiteral("urltest"),
        QStringLiteral("tor")};
    return known.contains(type);
}

ShareParseResult ShareParser::parse(const QString &text)
{
    QString input = text;
    // trimmed() does not count a byte order mark as whitespace, and left in place it would hide a
    // leading "{" from the JSON check.
    if (input.startsWith(QChar(0xFEFF)))
        input.remove(0, 1);
    input = input.trimmed();
    if (input.isEmpty())
        throw ShareParseException(QStringLiteral("Share input is empty"));
    if (auto result = tryParseJson(input))
        return std::move(*result);
    const QString unwrapped = unwrapBase64(input);
    // An equal text means nothing was unwrapped, and JSON has already been tried on it.
    if (unwrapped != input) {
        if (auto result = tryParseJson(unwrapped))
            return std::move(*result);
    }
    return parseLinks(unwrapped);
}

// Text entries are read as links only, with neither JSON nor base64 tried. One reader serves all
// entries, so tags stay unique across them and a failed entry does not stop the rest.
ShareParseResult ShareParser::parseEntries(const std::vector<ShareEntry> &entries)
{
    LinkReader reader;
    reader.reserve(entries.size());
    for (const ShareEntry &entry : entries) {
        if (const auto *uri = std::get_if<ShareUri>(&entry))
            reader.read(*uri);
        else
            reader.readLines(std::get<QString>(entry));
    }
    return reader.finish();
}

} // namespace tessel::singbox
