#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

namespace tervane::data {

// Header fields in the order they were set; names compare without regard to case.
class HttpHeaders {
public:
    using Entry = std::pair<QByteArray, QByteArray>;

    HttpHeaders() = default;
    explicit HttpHeaders(QList<Entry> entries);

    // Replaces every field of that name.
    void set(const QByteArray &name, const QByteArray &value);
    void remove(const QByteArray &name);
    [[nodiscard]] std::optional<QByteArray> value(const QByteArray &name) const;
    [[nodiscard]] bool contains(const QByteArray &name) const { return value(name).has_value(); }
    [[nodiscard]] const QList<Entry> &entries() const { return _entries; }

    bool operator==(const HttpHeaders &) const = default;

private:
    QList<Entry> _entries;
};

} // namespace tervane::data
