#include "data/network/wire_json.h"

#include <cmath>
#include <limits>
#include <string>

namespace tervane::data {

namespace {
const shared::Json *field(const shared::Json &object, const char *key)
{
    if (!object.is_object())
        throw WireFormatError(std::string("Expected a JSON object holding \"") + key + "\"");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}
} // namespace

std::optional<QString> optionalText(const shared::Json &object, const char *key)
{
    const shared::Json *value = field(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw WireFormatError(std::string("\"") + key + "\" is not text but " + value->type_name());
    return shared::toQString(*value);
}

std::optional<qint64> optionalInteger(const shared::Json &object, const char *key)
{
    const shared::Json *value = field(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_number_integer() || value->is_number_unsigned()) {
        if (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            throw WireFormatError(std::string("\"") + key + "\" is out of range");
        return value->get<qint64>();
    }
    if (value->is_number_float()) {
        const double number = std::trunc(value->get<double>());
        if (!std::isfinite(number) || number < double(std::numeric_limits<qint64>::min())
            || number >= double(std::numeric_limits<qint64>::max()))
            throw WireFormatError(std::string("\"") + key + "\" is out of range");
        return static_cast<qint64>(number);
    }
    throw WireFormatError(std::string("\"") + key + "\" is not a number but " + value->type_name());
}

} // namespace tervane::data
