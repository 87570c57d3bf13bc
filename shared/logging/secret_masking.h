#pragma once

#include "shared/json/json.h"

#include <QString>
#include <QStringView>

namespace tervane::shared {

// Secrets leave the program's logs by the name of the field that holds them, never by what the
// value looks like: passwords, tokens and an MTProxy secret wherever they are, and a confirmation
// `code` in the object that carries its e-mail (a country's or an error's code stays readable).
[[nodiscard]] bool isSecretFieldName(QStringView name);
// The document with every secret field's value replaced by "***", at any depth.
[[nodiscard]] Json maskSecretFieldsOf(const Json &value);

} // namespace tervane::shared
