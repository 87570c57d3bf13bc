/*
 * Digs a VLESS or Shadowsocks link out of a JSON answer of unknown shape and renames links to an
 * outbound's tag. The search goes depth first and stops at the first string that normalizeLink()
 * accepts. Renaming is a separate step on plain text that leaves the rest of the link alone.
 */
#include "vpn/singbox/share_link_extractor.h"

#include "tessel_singbox_client/parser/share_codec.h"

#include <QRegularExpression>

namespace tervane::app {

namespace {

// Answers nested deeper than this hold no link worth finding; the limit keeps the stack safe.
constexpr int kMaxDepth = 64;

std::optional<QString> normalizeLink(const QString &text)
{
    QString link = text.trimmed();
    // The size check matters for a text that is a single quote mark: it both starts and ends with
    // one, and slicing it would ask for a length of -1.
    if (link.size() >= 2
        && ((link.startsWith(QLatin1Char('"')) && link.endsWith(QLatin1Char('"')))
            || (link.startsWith(QLatin1Char('\'')) && link.endsWith(QLatin1Char('\''))))) {
        link = link.sliced(1, link.size() - 2).trimmed();
    }
    // Unicode blanks (a no-break space after a link in a server message) end a link too.
    static const QRegularExpression pattern(QStringLiteral(R"((vless://\S+|ss://\S+|shadowsocks://\S+))"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::UseUnicodePropertiesOption);
    if (const QRegularExpressionMatch match = pattern.match(link); match.hasMatch())
        link = match.captured(1);
    // Lower case serves the comparison alone; the link is returned in its own case, since user
    // info is case-sensitive.
    const QString lower = link.toLower();
    if (lower.startsWith(u"vless://") || lower.startsWith(u"ss://") || lower.startsWith(u"shadowsocks://"))
        return link;
    return std::nullopt;
}

std::optional<QString> extract(const shared::Json &value, int depth)
{
    if (depth > kMaxDepth)
        return std::nullopt;
    if (value.is_string())
        return normalizeLink(QString::fromStdString(value.get_ref<const std::string &>()));
    if (value.is_object()) {
        for (const char *key : {"link", "url", "uri", "connection_string", "connectionString", "vless", "shadowsocks",
                                "data"}) {
            if (const auto found = value.find(key); found != value.end()) {
                if (auto link = extract(*found, depth + 1))
                    return link;
            }
        }
        // Reached when none of the usual keys led to a link, so a link under an unexpected key is
        // still found.
        for (const auto &[key, member] : value.items()) {
            if (auto link = extract(member, depth + 1))
                return link;
        }
        return std::nullopt;
    }
    if (value.is_array()) {
        for (const shared::Json &element : value) {
            if (auto link = extract(element, depth + 1))
                return link;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> ShareLinkExtractor::extractShareLink(const shared::Json &value)
{
    return extract(value, 0);
}

QString ShareLinkExtractor::withOutboundTag(const QString &link, const QString &tag)
{
    // The name starts where the share codec sees it, so a "#" inside a password is kept.
    const qsizetype hash = tessel::singbox::shareFragmentStart(link);
    const QString base = (hash < 0 ? link : link.first(hash)).trimmed();
    return base + QLatin1Char('#') + tessel::singbox::encodeComponent(tag);
}

} // namespace tervane::app
