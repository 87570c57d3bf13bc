#pragma once

#include "app/images/http_get.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace tervane::app {

// SVG files fetched from http(s) addresses, each fetched and inlined at most once for the life of
// the cache. A failed address keeps failing: the client does not hammer a broken server.
class NetworkSvgCache : public QObject {
    Q_OBJECT
public:
    explicit NetworkSvgCache(HttpGet httpGet, QObject *parent = nullptr);

    // The inlined SVG text of the address, or nothing when it cannot be had. Callers asking for
    // one address at the same time share one fetch.
    [[nodiscard]] QCoro::Task<std::optional<QString>> load(QString address);

private:
    class Entry;

    QCoro::Task<> _fetch(QString address, Entry *entry);

    HttpGet _httpGet;
    QHash<QString, Entry *> _entries;
};

} // namespace tervane::app
