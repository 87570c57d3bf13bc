#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace tessel::singbox {

// Outbound tags of the core's own objects; imported outbounds never receive them.
[[nodiscard]] const QSet<QString> &reservedOutboundTags();

// Control characters and double quotes removed, blank runs made one blank, trimmed, cut to 64
// UTF-16 code units without splitting a surrogate pair. May be empty.
[[nodiscard]] QString sanitizeTag(const QString &text);

// The tags in use during one parse, seeded with the reserved ones.
class TagAllocator {
public:
    TagAllocator();

    // The sanitised wanted name (the fallback, as given, when that is empty), numbered "-2",
    // "-3", ... when already taken; recorded as used.
    QString allocate(const std::optional<QString> &wanted, const QString &fallback);
    // Room for this many more tags, when the caller knows roughly how many will come.
    void reserve(qsizetype more) { _used.reserve(_used.size() + more); }

private:
    QSet<QString> _used;
    // The next number to try per base, so many equal names stay linear.
    QHash<QString, int> _nextNumber;
};

} // namespace tessel::singbox
