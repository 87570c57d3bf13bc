#pragma once

#include "data/network/wire_json.h"
#include "domain/entities/pagination_response_model.h"
#include "shared/json/json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

// Readers and value helpers shared by the wire models of the web-API areas (proxies, orders,
// directory, settings, tickets). A wire model keeps every field optional: absent or null gives
// nothing; a value of another JSON type fails the whole answer with WireFormatError.
namespace tervane::data {

// A flag that must be a JSON boolean.
[[nodiscard]] std::optional<bool> optionalFlag(const shared::Json &object, const char *key);

// The integer a query parameter holds: a JSON number (its integer part) or decimal text.
[[nodiscard]] std::optional<qint64> queryInteger(const shared::Json &query, const char *key);

// Whether a page came back full: the query's "limit" (or the endpoint's default when the query
// has none) equals the number of items. A longer page says no more follow.
[[nodiscard]] bool pageIsFull(const shared::Json &query, qint64 defaultLimit, qsizetype itemCount);

// The items as a page of the list that query asked for.
template<typename T>
[[nodiscard]] domain::PaginationResponseModel<T> pageOf(QList<T> items, const shared::Json &query, qint64 defaultLimit)
{
    domain::PaginationResponseModel<T> page;
    page.items = std::move(items);
    page.hasMore = pageIsFull(query, defaultLimit, page.items.size());
    return page;
}

// The wire items mapped to models, as a page of the list that query asked for.
template<typename Data, typename Map>
[[nodiscard]] auto mappedPageOf(const QList<Data> &items, const shared::Json &query, qint64 defaultLimit, Map map)
{
    QList<std::decay_t<std::invoke_result_t<Map, const Data &>>> models;
    models.reserve(items.size());
    for (const Data &item : items)
        models.append(map(item));
    return pageOf(std::move(models), query, defaultLimit);
}

// Writers for toJson(): absent fields are written as null.
template<typename T>
[[nodiscard]] shared::Json optionalToJson(const std::optional<T> &value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

template<typename T>
[[nodiscard]] shared::Json optionalListToJson(const std::optional<QList<T>> &values)
{
    if (!values)
        return nullptr;
    shared::Json array = shared::Json::array();
    for (const auto &value : *values)
        array.push_back(value.toJson());
    return array;
}

// Field-wise hashing of wire models; an absent field hashes differently from any value.
template<typename T>
[[nodiscard]] size_t hashField(size_t seed, const T &value)
{
    using ::qHash;
    size_t hash = 0;
    if constexpr (std::is_same_v<T, bool>)
        hash = qHash(static_cast<int>(value), 0);
    else
        hash = qHash(value, 0);
    return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template<typename T>
[[nodiscard]] size_t hashField(size_t seed, const std::optional<T> &value)
{
    return value ? hashField(seed, *value) : hashField(seed, -1);
}

template<typename... Fields>
[[nodiscard]] size_t hashFields(size_t seed, const Fields &...fields)
{
    ((seed = hashField(seed, fields)), ...);
    return seed;
}

} // namespace tervane::data
