#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace tessel::singbox {

// The query of a share link: keys are stored trimmed and in lower case and every lookup ignores
// case, so "headerType" and "HEADERTYPE" are one key. A key given twice keeps the last value.
class Query {
public:
    using Keys = std::initializer_list<QStringView>;

    Query() = default;
    [[nodiscard]] static Query parse(QStringView text);
    // A query of given keys and values (keys trimmed and put in lower case, empty ones skipped).
    [[nodiscard]] static Query fromItems(std::vector<std::pair<QString, QString>> items);

    [[nodiscard]] std::optional<QString> get(QStringView key) const;
    [[nodiscard]] bool has(QStringView key) const;
    // The value of the first key that is present and not empty.
    [[nodiscard]] std::optional<QString> getAny(Keys keys) const;
    // getAny, trimmed and read as a decimal integer; nothing when absent or not a number.
    [[nodiscard]] std::optional<qint64> integer(Keys keys) const;
    // getAny split at "," and ";", parts trimmed, empty parts dropped.
    [[nodiscard]] QStringList list(Keys keys) const;
    // The first key present (even with an empty value) decides through isTruthy; false when none is.
    [[nodiscard]] bool flag(Keys keys) const;
    // Like flag, but a key without a value is false: for switches that weaken security.
    [[nodiscard]] bool explicitFlag(Keys keys) const;

    [[nodiscard]] bool isEmpty() const { return _items.empty(); }
    [[nodiscard]] size_t size() const { return _items.size(); }

private:
    struct Item {
        qsizetype keyStart = 0;
        qsizetype keyLength = 0;
        QString value;
    };

    // `key` is already trimmed and in lower case.
    void set(QStringView key, QString value);
    [[nodiscard]] static quint64 lengthBit(qsizetype length) { return quint64(1) << (quint64(length) & 63); }
    [[nodiscard]] QStringView keyOf(const Item &item) const
    {
        return QStringView(_keys).sliced(item.keyStart, item.keyLength);
    }
    [[nodiscard]] const QString *find(QStringView key) const;
    [[nodiscard]] const QString *findFirstPresent(Keys keys) const;

    // The keys one after another in one string: a link has a dozen of them, and a string each
    // would cost an allocation each.
    QString _keys;
    std::vector<Item> _items;
    // One bit per key length (modulo 64): most lookups ask for aliases the link does not use,
    // and are answered without walking the items.
    quint64 _keyLengths = 0;
};

} // namespace tessel::singbox
