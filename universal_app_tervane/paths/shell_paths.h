#pragma once

#include <QString>

// The routes of the program's frame itself.
namespace tervane::app::paths {

inline const QString noInternet = QStringLiteral("/no-internet");

} // namespace tervane::app::paths
