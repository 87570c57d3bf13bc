/*
 * Reads single values from JSON for wire models and paging: a flag of the wrong type throws, while
 * an unusable query parameter becomes nothing, so a bad limit falls back to the default.
 */
#include "data/settings/wire_fields.h"

namespace tervane::data {

std::optional<bool> optionalFlag(const shared::Json &object, const char *key)
{
    const shared::Json *value = presentField(object, key);
    if (!value)
        return std::nullopt;
    // Numbers such as 0 and 1 are rejected as well, not converted.
    if (!value->is_boolean())
        throw WireFormatError(std::string("\"") + key + "\" is not true or false but " + value->type_name());
    return value->get<bool>();
}

std::optional<qint64> queryInteger(const shared::Json &query, const char *key)
{
    if (!query.is_object())
        return std::nullopt;
    const auto it = query.find(key);
    if (it == query.end())
        return std::nullopt;
    if (it->is_number())
        return integerPart(*it);
    if (it->is_string()) {
        bool ok = false;
        // " 50 " gives 50, while "50.5", empty text or a number beyond 64 bits clears ok.
        const qint64 value = shared::toQString(*it).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }
    return std::nullopt;
}

bool pageIsFull(const shared::Json &query, qint64 defaultLimit, qsizetype itemCount)
{
    return queryInteger(query, "limit").value_or(defaultLimit) == qint64(itemCount);
}

} // namespace tervane::data
