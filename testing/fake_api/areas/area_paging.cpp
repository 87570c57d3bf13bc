/*
 * Cuts lists into pages and reads query values, with -1 standing for text that is no number.
 */
#include "testing/fake_api/areas/area_paging.h"

namespace tervane::testing {

shared::Json pageOf(const shared::Json &items, const QUrlQuery &query)
{
    // A missing or negative offset counts as 0.
    const qint64 offset = qMax<qint64>(0, decimal(query.queryItemValue(QStringLiteral("offset"))));
    const qint64 limitValue = decimal(query.queryItemValue(QStringLiteral("limit")));
    // A missing limit reads as -1 and means the whole list, while a limit of 0 gives an empty
    // page.
    const qint64 limit = limitValue < 0 ? qint64(items.size()) : limitValue;
    shared::Json page = shared::Json::array();
    for (qint64 i = offset; i < qint64(items.size()) && i < offset + limit; ++i)
        page.push_back(items[size_t(i)]);
    return page;
}

QStringList queryValues(const QUrlQuery &query, const QString &key)
{
    return query.allQueryItemValues(key, QUrl::FullyDecoded);
}

qint64 decimal(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : -1;
}

} // namespace tervane::testing
