#pragma once

#include "shared/json/json.h"

#include <QVariant>

namespace tervane::data {

// A JSON value as a QVariant: objects become QVariantMap, arrays QVariantList, null an invalid
// QVariant; integers stay integers.
[[nodiscard]] QVariant jsonToVariant(const shared::Json &value);
[[nodiscard]] shared::Json variantToJson(const QVariant &value);

} // namespace tervane::data
