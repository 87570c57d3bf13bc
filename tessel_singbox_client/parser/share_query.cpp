#include "tessel_singbox_client/parser/share_query.h"

#include "tessel_singbox_client/parser/share_codec.h"

namespace tessel::singbox {

namespace {
bool sameKey(const QString &stored, QStringView wanted)
{
    // Stored keys are already in lower case; the wanted ones are ASCII names.
    if (stored.size() != wanted.size())
        return false;
    const QChar *data = stored.constData();
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        char16_t unit = wanted[i].unicode();
        if (unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit + (u'a' - u'A'));
        if (data[i].unicode() != unit)
            return false;
    }
    return true;
}
bool isPlainLowerKey(QStringView key)
{
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u <= u' ' || u >= 0x7F || (u >= u'A' && u <= u'Z') || u == u'%' || u == u'+')
            return false;
    }
    return true;
}
} // namespace

Query Query::fromItems(std::vector<std::pair<QString, QString>> items)
{
    Query query;
    for (auto &[key, value] : items) {
        QString name = key.trimmed().toLower();
        if (!name.isEmpty())
            query.set(std::move(name), std::move(value));
    }
    return query;
}

void Query::set(QString key, QString value)
{
    for (auto &entry : _items) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    _items.emplace_back(std::move(key), std::move(value));
}

Query Query::parse(QStringView text)
{
    Query query;
    if (text.isEmpty())
        return query;
    query._items.reserve(size_t(text.count(QLatin1Char('&')) + 1));
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('&'), start);
        if (end < 0)
            end = text.size();
        const QStringView item = text.sliced(start, end - start);
        start = end + 1;
        if (item.isEmpty())
            continue;
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QStringView given = equals < 0 ? item : item.first(equals);
        // Most keys are plain lower-case names: one copy instead of decoding, trimming and lowering.
        QString key = isPlainLowerKey(given) ? given.toString() : decodeComponent(given).trimmed().toLower();
        if (key.isEmpty())
            continue;
        query.set(std::move(key), equals < 0 ? QString() : decodeComponent(item.sliced(equals + 1)));
    }
    return query;
}

const QString *Query::find(QStringView key) const
{
    for (const auto &[name, value] : _items) {
        if (sameKey(name, key))
            return &value;
    }
    return nullptr;
}

const QString *Query::findFirstPresent(Keys keys) const
{
    for (QStringView key : keys) {
        if (const QString *value = find(key))
            return value;
    }
    return nullptr;
}

std::optional<QString> Query::get(QStringView key) const
{
    if (const QString *value = find(key))
        return *value;
    return std::nullopt;
}

bool Query::has(QStringView key) const
{
    return find(key) != nullptr;
}

std::optional<QString> Query::getAny(Keys keys) const
{
    for (QStringView key : keys) {
        const QString *value = find(key);
        if (value && !value->isEmpty())
            return *value;
    }
    return std::nullopt;
}

std::optional<qint64> Query::integer(Keys keys) const
{
    const auto value = getAny(keys);
    if (!value)
        return std::nullopt;
    return parseInteger(QStringView(*value).trimmed());
}

QStringList Query::list(Keys keys) const
{
    const auto value = getAny(keys);
    QStringList parts;
    if (!value)
        return parts;
    qsizetype start = 0;
    const QStringView text(*value);
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == QLatin1Char(',') || text[i] == QLatin1Char(';')) {
            const QStringView part = text.sliced(start, i - start).trimmed();
            if (!part.isEmpty())
                parts.append(part.toString());
            start = i + 1;
        }
    }
    return parts;
}

bool Query::flag(Keys keys) const
{
    const QString *value = findFirstPresent(keys);
    return value && isTruthy(*value);
}

bool Query::explicitFlag(Keys keys) const
{
    const QString *value = findFirstPresent(keys);
    return value && !value->trimmed().isEmpty() && isTruthy(*value);
}

} // namespace tessel::singbox
