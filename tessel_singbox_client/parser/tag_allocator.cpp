#include "tessel_singbox_client/parser/tag_allocator.h"

#include "tessel_singbox_client/parser/set_helpers.h"

namespace tessel::singbox {

namespace {
constexpr qsizetype kMaxTagLength = 64;

bool isTagBlank(QChar c)
{
    return c.isSpace() || c.unicode() == 0xFEFF;
}
} // namespace

const QSet<QString> &reservedOutboundTags()
{
    static const QSet<QString> tags{QStringLiteral("proxy"),      QStringLiteral("auto"),
                                    QStringLiteral("direct"),     QStringLiteral("block"),
                                    QStringLiteral("dns-direct"), QStringLiteral("dns-remote"),
                                    QStringLiteral("tun-in"),     QStringLiteral("mixed-in")};
    return tags;
}

namespace {
// Whether sanitizeTag would give the text back unchanged, as it does for most names.
bool isCleanTag(const QString &text)
{
    if (text.size() > kMaxTagLength)
        return false;
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u <= 0x1F || u == 0x7F || u == u'"')
            return false;
        // One plain blank between two other characters is kept as it is.
        if (isTagBlank(c) && (u != u' ' || i == 0 || i == last || text[i - 1] == QLatin1Char(' ')))
            return false;
    }
    return true;
}
} // namespace

QString sanitizeTag(const QString &text)
{
    if (isCleanTag(text))
        return text;
    QString result;
    result.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= 0x1F || u == 0x7F || u == u'"')
            continue;
        if (isTagBlank(c)) {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && !result.isEmpty())
            result.append(QLatin1Char(' '));
        pendingBlank = false;
        result.append(c);
    }
    if (result.size() > kMaxTagLength) {
        qsizetype cut = kMaxTagLength;
        if (result[cut - 1].isHighSurrogate())
            --cut;
        result.truncate(cut);
    }
    return result;
}

TagAllocator::TagAllocator()
    : _used(reservedOutboundTags())
{
}

QString TagAllocator::allocate(const std::optional<QString> &wanted, const QString &fallback)
{
    QString base = wanted ? sanitizeTag(*wanted) : QString();
    if (base.isEmpty())
        base = fallback;
    // A name not yet taken, the common case.
    if (insertNew(_used, base))
        return base;
    QString chosen;
    int number = _nextNumber.value(base, 2);
    do {
        chosen = base + QLatin1Char('-') + QString::number(number++);
    } while (_used.contains(chosen));
    _nextNumber.insert(base, number);
    _used.insert(chosen);
    return chosen;
}

} // namespace tessel::singbox
