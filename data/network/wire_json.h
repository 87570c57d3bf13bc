#pragma once

#include "shared/json/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The one place the data layer reads JSON values: fields, numbers and lists of objects. Every
// web-API area and the billing package read their answers through these.
namespace tervane::data {

// A wire model field that cannot be read; the whole answer fails with it.
class WireFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON type of a whole answer, for error texts: an empty answer says "no body".
[[nodiscard]] inline std::string jsonTypeName(const shared::Json &value)
{
    return value.is_null() ? std::string("no body") : std::string(value.type_name());
}

// The value under `key`, or nullptr when the key is absent or null. Fails when `object` is not
// a JSON object.
[[nodiscard]] const shared::Json *presentField(const shared::Json &object, const char *key);

// The integer part of a JSON number when it fits in 64 bits; nothing for other values.
[[nodiscard]] std::optional<qint64> integerPart(const shared::Json &value);
// A JSON number without a fractional part that fits in 64 bits (12 and 12.0, not 12.5).
[[nodiscard]] std::optional<qint64> wholeNumber(const shared::Json &value);

// Readers of wire model fields: an absent or null key gives nothing; a text key accepts only
// text, a number key any JSON number (its integer part).
[[nodiscard]] std::optional<QString> optionalText(const shared::Json &object, const char *key);
[[nodiscard]] std::optional<qint64> optionalInteger(const shared::Json &object, const char *key);

// A list of JSON objects, each read by `read`, in order. `where` names the list in the error
// ("the answer", "\"tags\""); anything but a list of objects fails with `Error`.
template<typename T, typename Error = WireFormatError, typename Reader>
[[nodiscard]] QList<T> objectList(const shared::Json &list, std::string_view where, const Reader &read)
{
    if (!list.is_array())
        throw Error("Expected a JSON array in " + std::string(where) + ", got " + jsonTypeName(list));
    QList<T> items;
    items.reserve(static_cast<qsizetype>(list.size()));
    for (const auto &element : list) {
        if (!element.is_object())
            throw Error("Expected JSON objects in " + std::string(where) + ", got " + element.type_name());
        items.append(read(element));
    }
    return items;
}

// The list of objects under `key`; an absent or null key gives nothing.
template<typename T, typename Reader>
[[nodiscard]] std::optional<QList<T>> optionalObjectList(const shared::Json &object, const char *key, const Reader &read)
{
    const shared::Json *value = presentField(object, key);
    if (!value)
        return std::nullopt;
    return objectList<T>(*value, '"' + std::string(key) + '"', read);
}

// The list of objects under `key`, which must be there.
template<typename T, typename Reader>
[[nodiscard]] QList<T> requiredObjectList(const shared::Json &object, const char *key, const Reader &read)
{
    auto items = optionalObjectList<T>(object, key, read);
    if (!items)
        throw WireFormatError(std::string("Expected a list under \"") + key + "\"");
    return *std::move(items);
}

} // namespace tervane::data
