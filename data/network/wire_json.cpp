/*
 * Turns loosely typed JSON into optional Qt values. The field readers first call presentField,
 * which folds absent and null into nullptr and throws if the container is no object; they then
 * check the type and convert. Numbers all pass through integerPart, which reports failure as an
 * empty result, and optionalInteger turns that into a WireFormatError. So an empty result from a
 * field reader means only that the value was not there.
 */
#include "data/network/wire_json.h"

#include <cmath>
#include <limits>

namespace tervane::data {

const shared::Json *presentField(const shared::Json &object, const char *key)
{
    if (!object.is_object())
        throw WireFormatError(std::string("Expected a JSON object holding \"") + key + "\"");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    // Points into `object`, so it must not outlive it or be kept across changes to it.
    return &*it;
}

std::optional<qint64> integerPart(const shared::Json &value)
{
    // The library counts unsigned numbers as integers too; those past the signed range do not fit.
    if (value.is_number_unsigned()) {
        const auto number = value.get<quint64>();
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // The bounds differ on purpose. The minimum, -2^63, is exact as a double and allowed; the
        // maximum rounds up to 2^63, which does not fit, hence >=. NaN and infinity must go too,
        // since casting them is undefined.
        if (!std::isfinite(number) || number < double(std::numeric_limits<qint64>::min())
            || number >= double(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    return std::nullopt;
}

std::optional<qint64> wholeNumber(const shared::Json &value)
{
    const auto number = integerPart(value);
    // Only floats can carry a fraction: 12.9 was cut to 12, and 12.9 != 12.0, so it is refused.
    if (number && value.is_number_float() && value.get<double>() != double(*number))
        return std::nullopt;
    return number;
}

std::optional<QString> optionalText(const shared::Json &object, const char *key)
{
    const shared::Json *value = presentField(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw WireFormatError(std::string("\"") + key + "\" is not text but " + value->type_name());
    return shared::toQString(*value);
}

std::optional<qint64> optionalInteger(const shared::Json &object, const char *key)
{
    const shared::Json *value = presentField(object, key);
    if (!value)
        return std::nullopt;
    // Checked before integerPart so that a wrong type and a number out of range get different
    // errors.
    if (!value->is_number())
        throw WireFormatError(std::string("\"") + key + "\" is not a number but " + value->type_name());
    const auto number = integerPart(*value);
    if (!number)
        throw WireFormatError(std::string("\"") + key + "\" is out of range");
    return number;
}

} // namespace tervane::data
