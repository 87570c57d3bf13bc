#include "data/settings/wire_fields.h"

#include <cmath>
#include <limits>

namespace tervane::data {

std::optional<bool> optionalFlag(const shared::Json &object, const char *key)
{
    if (!object.is_object())
        throw WireFormatError(std::string("Expected a JSON object holding \"") + key + "\"");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_boolean())
        throw WireFormatError(std::string("\"") + key + "\" is not true or false but " + it->type_name());
    return it->get<bool>();
}

std::optional<qint64> queryInteger(const shared::Json &query, const char *key)
{
    if (!query.is_object())
        return std::nullopt;
    const auto it = query.find(key);
    if (it == query.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_unsigned()) {
        const auto value = it->get<quint64>();
        return value > quint64(std::numeric_limits<qint64>::max()) ? std::nullopt : std::optional<qint64>(qint64(value));
    }
    if (it->is_number_float()) {
        const double value = std::trunc(it->get<double>());
        if (!std::isfinite(value) || value < double(std::numeric_limits<qint64>::min())
            || value >= double(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(value);
    }
    if (it->is_string()) {
        bool ok = false;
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
