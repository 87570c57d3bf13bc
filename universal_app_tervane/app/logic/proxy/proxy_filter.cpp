/*
 * Turns the filter's choices into the JSON parameters of the proxy list request. toParams always
 * sends the status and adds the other choices only when they narrow the result, passing lists
 * through arrayOf and the include-or-exclude pairs through addExcludable. Dates go through
 * apiDateTime, which other callers can use too.
 */
#include "app/logic/proxy/proxy_filter.h"

namespace tervane::app {

using shared::Json;

namespace {

template<typename T, typename Fn>
Json arrayOf(const QList<T> &items, Fn value)
{
    Json list = Json::array();
    for (const auto &item : items)
        list.push_back(value(item));
    return list;
}

// "key" and "key_exclude"-style pairs: the flag first, then the list under the chosen key.
void addExcludable(Json &params, const char *flagKey, bool exclude, const char *includeKey, const char *excludeKey,
                   Json list)
{
    // An empty list leaves out the flag as well, so an exclude choice with nothing picked has no
    // effect on the query.
    if (list.empty())
        return;
    params[flagKey] = exclude;
    // With exclude set and one country picked, the query gets exclude_countries true and the code
    // under countries_exclude; without it, the flag is false and the code goes under countries.
    params[exclude ? excludeKey : includeKey] = std::move(list);
}

} // namespace

QString apiDateTime(const QDateTime &value)
{
    // The Z in the format is plain text and converts nothing, so toUTC must come first: 02:30 at
    // UTC+3 is sent as 23:30 of the day before.
    return value.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

Json ProxyFilter::toParams() const
{
    Json params = Json::object();
    params["status"] = shared::value(status);
    // None chosen and both chosen mean the same, no restriction, so the key is sent only for
    // exactly one. The types below follow the same rule.
    if (versions.size() == 1)
        params["ip_version"] = shared::toInt(versions.first());
    if (types.size() == 1)
        params["ip_type"] = shared::toInt(types.first());
    if (!ids.isEmpty())
        params["ids"] = arrayOf(ids, [](qint64 id) { return id; });
    if (!ips.isEmpty())
        params["ips"] = arrayOf(ips, [](const QString &ip) { return ip; });
    if (!ports.isEmpty())
        params["ports"] = arrayOf(ports, [](qint64 port) { return port; });
    addExcludable(params, "exclude_countries", excludeCountries, "countries", "countries_exclude",
                  arrayOf(countries, [](const domain::CountryModel &country) { return country.code; }));
    addExcludable(params, "exclude_orders", excludeOrders, "orders", "orders_exclude",
                  arrayOf(orders, [](qint64 order) { return order; }));
    addExcludable(params, "exclude_tags", excludeTags, "tags", "tags_exclude",
                  arrayOf(tags, [](const domain::TagsModel &tag) { return tag.id; }));
    addExcludable(params, "exclude_access_ips", excludeAccessIps, "access_ips", "access_ips_exclude",
                  arrayOf(accessIps, [](const domain::AccessIpModel &address) { return address.id; }));
    if (endRange) {
        params["end_date_from"] = apiDateTime(endRange->start);
        params["end_date_to"] = apiDateTime(endRange->end);
    }
    if (createRange) {
        params["start_date_from"] = apiDateTime(createRange->start);
        params["start_date_to"] = apiDateTime(createRange->end);
    }
    return params;
}

} // namespace tervane::app

#include "moc_proxy_filter.cpp"
