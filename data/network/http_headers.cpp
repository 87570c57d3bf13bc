/*
 * Keeps header fields in a plain list, searched from the front.
 */
#include "data/network/http_headers.h"

namespace tervane::data {

namespace {
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

HttpHeaders::HttpHeaders(QList<Entry> entries)
    : _entries(std::move(entries))
{
}

void HttpHeaders::set(const QByteArray &name, const QByteArray &value)
{
    // Removing first means a replaced field moves to the end: setting A on A, B gives B, A.
    remove(name);
    _entries.append({name, value});
}

void HttpHeaders::remove(const QByteArray &name)
{
    _entries.removeIf([&](const Entry &entry) { return sameName(entry.first, name); });
}

std::optional<QByteArray> HttpHeaders::value(const QByteArray &name) const
{
    // The constructor takes its entries unchecked, so a name may occur twice; the first one wins.
    for (const auto &entry : _entries) {
        if (sameName(entry.first, name))
            return entry.second;
    }
    return std::nullopt;
}

} // namespace tervane::data
