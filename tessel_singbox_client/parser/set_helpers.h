#pragma once

// Small helpers for Qt's hashed sets, used where thousands of outbounds pass through one.

#include <QByteArrayView>
#include <QSet>

#include <string_view>

namespace tessel::singbox {

// Adds `key`; whether it was new. One hash lookup instead of a look followed by an insert.
template<typename Key>
[[nodiscard]] bool insertNew(QSet<Key> &set, const Key &key)
{
    const qsizetype before = set.size();
    set.insert(key);
    return set.size() != before;
}

// A UTF-8 text as a key of Qt's hashes, which hold blocks of entries rather than a node each.
[[nodiscard]] inline QByteArrayView bytesOf(std::string_view text)
{
    return {text.data(), qsizetype(text.size())};
}

} // namespace tessel::singbox
