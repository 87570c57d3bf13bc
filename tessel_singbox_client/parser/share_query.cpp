/*
 * Splits a link's query into items and answers lookups by key. The key texts lie end to end in one
 * string, and each item holds its key's offset and length beside the value; a bit mask of the key
 * lengths lets a lookup stop before the scan when no stored key can match. parse() and fromItems()
 * lower the keys before set() stores them, so find() folds only the wanted key, and the typed
 * readers all build on find().
 */
#include "tessel_singbox_client/parser/share_query.h"

#include "tessel_singbox_client/parser/share_codec.h"

namespace tessel::singbox {

namespace {
bool sameKey(QStringView stored, QStringView wanted)
{
    // Stored keys are already in lower case; the wanted ones are ASCII names.
    if (stored.size() != wanted.size())
        return false;
    const QChar *data = stored.data();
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
        // Refuses whatever decoding, trimming or lowering could change, so an accepted key can
        // skip all three.
        if (u <= u' ' || u >= 0x7F || (u >= u'A' && u <= u'Z') || u == u'%' || u == u'+')
            return false;
    }
    return true;
}
} // namespace

// Values are taken as given, without percent-decoding; items with a blank key are dropped.
Query Query::fromItems(std::vector<std::pair<QString, QString>> items)
{
    Query query;
    for (auto &[key, value] : items) {
        const QString name = key.trimmed().toLower();
        if (!name.isEmpty())
            query.set(name, std::move(value));
    }
    return query;
}

void Query::set(QStringView key, QString value)
{
    // A repeated key keeps its first place and takes the last value. The comparison is exact, so
    // the key must already be in lower case.
    if ((_keyLengths & lengthBit(key.size())) != 0) {
        for (Item &item : _items) {
            if (keyOf(item) == key) {
                item.value = std::move(value);
                return;
            }
        }
    }
    // The offset is the size of _keys before the key is appended, so this line must come before
    // the append.
    _items.push_back({_keys.size(), key.size(), std::move(value)});
    _keys.append(key);
    _keyLengths |= lengthBit(key.size());
}

Query Query::parse(QStringView text)
{
    Query query;
    if (text.isEmpty())
        return query;
    // A link's query is short: one pass finds both the "&" and the first "=" of each item.
    query._items.reserve(16);
    query._keys.reserve(text.size());
    const QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype equals = -1;
    for (qsizetype i = 0; i <= size; ++i) {
        // A made-up "&" past the end closes the last item.
        const char16_t unit = i < size ? data[i].unicode() : u'&';
        // Only the first "=" splits: "a=b=c&d" gives "a" the value "b=c", and "d" an empty value.
        if (unit == u'=' && equals < 0) {
            equals = i;
            continue;
        }
        if (unit != u'&')
            continue;
        const QStringView item = text.sliced(start, i - start);
        const qsizetype itemEquals = equals < 0 ? -1 : equals - start;
        start = i + 1;
        equals = -1;
        if (item.isEmpty())
            continue;
        const QStringView given = itemEquals < 0 ? item : item.first(itemEquals);
        QString value = itemEquals < 0 ? QString() : decodeComponent(item.sliced(itemEquals + 1));
        // Most keys are plain lower-case names, taken as they stand.
        if (isPlainLowerKey(given)) {
            query.set(given, std::move(value));
            continue;
        }
        // Decoding comes after the split, so an encoded "&" or "=" stays part of its key or value.
        // "%54ype" ends up as "type".
        const QString key = decodeComponent(given).trimmed().toLower();
        if (!key.isEmpty())
            query.set(key, std::move(value));
    }
    return query;
}

// The pointer leads into the stored items, so it must not be kept across a later set().
const QString *Query::find(QStringView key) const
{
    if ((_keyLengths & lengthBit(key.size())) == 0)
        return nullptr;
    for (const Item &item : _items) {
        if (sameKey(keyOf(item), key))
            return &item.value;
    }
    return nullptr;
}

// The first key that exists decides, even with an empty value; getAny() passes over empty values
// and tries the next key.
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
    // Only the first non-empty value is read: if it is not a number the result is nothing, and
    // later keys are not tried.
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
        // The end of the text closes the last part as a separator does; "a, b;;c" gives "a", "b"
        // and "c".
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
    // A key with a blank value is false here, whatever isTruthy() makes of blank text; flag()
    // leaves that case to isTruthy().
    return value && !value->trimmed().isEmpty() && isTruthy(*value);
}

} // namespace tessel::singbox
