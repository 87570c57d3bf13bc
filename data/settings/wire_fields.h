#pragma once

#include "data/network/wire_json.h"
#include "domain/entities/pagination_response_model.h"
#include "shared/json/json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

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

// One field of a wire model: its name in the log form, its key on the wire and a view of its
// value. A model lists its fields once, in fields(), in the order of its members; its log form,
// hash, toJson and fromJson all read that list. A secret field never reaches the log.
template<typename T>
struct WireField {
    const char *name;
    const char *key;
    const T &value;
    bool masked = false;
};

template<typename T>
[[nodiscard]] WireField<T> wire(const char *name, const char *key, const T &value)
{
    return {name, key, value};
}

template<typename T>
[[nodiscard]] WireField<T> wireSecret(const char *name, const char *key, const T &value)
{
    return {name, key, value, true};
}

// The reader of one field by its type, as the hand-written models call them.
template<typename T>
struct WireReader;

template<>
struct WireReader<std::optional<QString>> {
    static std::optional<QString> read(const shared::Json &json, const char *key) { return optionalText(json, key); }
};

template<>
struct WireReader<std::optional<qint64>> {
    static std::optional<qint64> read(const shared::Json &json, const char *key) { return optionalInteger(json, key); }
};

template<>
struct WireReader<std::optional<bool>> {
    static std::optional<bool> read(const shared::Json &json, const char *key) { return optionalFlag(json, key); }
};

template<typename T>
struct WireReader<std::optional<QList<T>>> {
    static std::optional<QList<T>> read(const shared::Json &json, const char *key)
    {
        return optionalObjectList<T>(json, key, &T::fromJson);
    }
};

// A model read from its fields(), each with the reader of its type, in member order.
template<typename Model>
[[nodiscard]] Model wireModelFromJson(const shared::Json &json)
{
    Model model;
    // fields() views the members of `model`, which is ours to fill.
    std::apply(
        [&json](const auto &...each) {
            ((const_cast<std::remove_cvref_t<decltype(each.value)> &>(each.value) =
                  WireReader<std::remove_cvref_t<decltype(each.value)>>::read(json, each.key)),
             ...);
        },
        std::as_const(model).fields());
    return model;
}

// One field on the wire: absent is null, a nested model writes its own JSON.
template<typename T>
[[nodiscard]] shared::Json fieldToJson(const std::optional<T> &value)
{
    if constexpr (requires(const T &nested) { nested.toJson(); })
        return value ? value->toJson() : shared::Json(nullptr);
    else
        return optionalToJson(value);
}

template<typename T>
[[nodiscard]] shared::Json fieldToJson(const std::optional<QList<T>> &values)
{
    return optionalListToJson(values);
}

// A model's JSON from its fields(), with the keys in field order.
template<typename... T>
[[nodiscard]] shared::Json wireModelToJson(const std::tuple<WireField<T>...> &fields)
{
    shared::Json json = shared::Json::object();
    std::apply([&json](const auto &...each) { ((json[each.key] = fieldToJson(each.value)), ...); }, fields);
    return json;
}

// The hash of a wire model from its fields(), for the model's hidden friend qHash.
template<typename Model>
[[nodiscard]] size_t wireHash(const Model &model, size_t seed)
{
    return std::apply([seed](const auto &...each) { return hashFields(seed, each.value...); }, model.fields());
}

} // namespace tervane::data
