#pragma once

#include <QString>

namespace tervane::app {

// The VPN's status events as the application sees them.
enum class ConnectionStatus {
    disconnected,
    connecting,
    connected,
    disconnecting,
    error,
};

[[nodiscard]] QString connectionStatusName(ConnectionStatus status);

} // namespace tervane::app
