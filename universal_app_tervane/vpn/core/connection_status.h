#pragma once

namespace tervane::app {

// The VPN's status events as the application sees them.
enum class ConnectionStatus {
    disconnected,
    connecting,
    connected,
    disconnecting,
    error,
};

} // namespace tervane::app
