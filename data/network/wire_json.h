#pragma once

#include "shared/json/json.h"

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

} // namespace tervane::data
