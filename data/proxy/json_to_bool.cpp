/*
 * Settles a flag by testing the JSON type first and converting only inside the matching branch.
 */
#include "data/proxy/json_to_bool.h"

#include <QString>

namespace tervane::data {

std::optional<bool> jsonToBool(const shared::Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return value.get<qint64>() != 0;
    if (value.is_number_unsigned())
        return value.get<quint64>() != 0;
    if (value.is_number_float())
        return value.get<double>() != 0.0;
    if (value.is_string()) {
        // " TRUE " becomes "true" here, while the text "2" matches neither pair although the
        // number 2 gives true.
        const QString text = shared::toQString(value).trimmed().toLower();
        if (text == u"true" || text == u"1")
            return true;
        if (text == u"false" || text == u"0")
            return false;
    }
    return std::nullopt;
}

} // namespace tervane::data
