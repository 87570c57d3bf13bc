#pragma once

#include <QString>

namespace tessel::singbox {

enum class NetworkMode {
    vpn,
};

// The options of one start of the VPN session. The desktop daemon reads only the configuration:
// the start request always asks for VPN mode with every flag off.
struct SessionOptions {
    QString configContent;
    NetworkMode networkMode = NetworkMode::vpn;
    bool systemProxyEnabled = false;
    bool disableIpv6 = false;
};

} // namespace tessel::singbox
