#pragma once

#include <QString>

// The developer area's routes: the logs, the proxy checker and the speed test.
namespace tervane::app::paths {

inline const QString logs = QStringLiteral("/logs");
inline const QString checkProxy = QStringLiteral("/check_proxy");
// The checker's result, also under the proxy details.
inline const QString resultCheckProxy = QStringLiteral("/result_check_proxy");
inline const QString checkSpeed = QStringLiteral("/check_speed");
inline const QString resultCheckSpeed = QStringLiteral("/result_check_speed");

} // namespace tervane::app::paths
