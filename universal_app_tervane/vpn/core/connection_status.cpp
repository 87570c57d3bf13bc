/*
 * Maps each ConnectionStatus to a fixed name that is not translated.
 */
#include "vpn/core/connection_status.h"

namespace tervane::app {

QString connectionStatusName(ConnectionStatus status)
{
    switch (status) {
    case ConnectionStatus::disconnected:
        return QStringLiteral("disconnected");
    case ConnectionStatus::connecting:
        return QStringLiteral("connecting");
    case ConnectionStatus::connected:
        return QStringLiteral("connected");
    case ConnectionStatus::disconnecting:
        return QStringLiteral("disconnecting");
    case ConnectionStatus::error:
        return QStringLiteral("error");
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new status has no name.
    return {};
}

} // namespace tervane::app
