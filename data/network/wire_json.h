#pragma once

#include "shared/json/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace tervane::data {

// A wire model field that cannot be read; the whole answer fails with it.
class WireFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers of wire model fields: an absent or null key gives nothing; a text key accepts only
// text, a number key any JSON number (its integer part).
[[nodiscard]] std::optional<QString> optionalText(const shared::Json &object, const char *key);
[[nodiscard]] std::optional<qint64> optionalInteger(const shared::Json &object, const char *key);

// An answer that must be a list of objects, each read by `read`.
template<typename T>
[[nodiscard]] QList<T> objectList(const shared::Json &answer, T (*read)(const shared::Json &))
{
    if (!answer.is_array())
        throw WireFormatError(std::string("Expected a list in the answer, got ") + answer.type_name());
    QList<T> items;
    items.reserve(static_cast<qsizetype>(answer.size()));
    for (const auto &element : answer) {
        if (!element.is_object())
            throw WireFormatError(std::string("Expected objects in the answer's list, got ") + element.type_name());
        items.append(read(element));
    }
    return items;
}

} // namespace tervane::data
