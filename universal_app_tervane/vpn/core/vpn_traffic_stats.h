#pragma once

#include <QtGlobal>

namespace tervane::app {

// One traffic reading of the VPN. The all-zero reading stands for "no reading": it is never a
// total of 0 bytes.
struct VpnTrafficStats {
    // The daemon's running total of bytes received through the VPN; starts again from a smaller
    // value when the core's counter restarts.
    qint64 totalDownloaded = 0;
    // The current download rate as the daemon reports it.
    qint64 downlinkRate = 0;

    [[nodiscard]] bool isEmpty() const { return totalDownloaded == 0 && downlinkRate == 0; }
    friend bool operator==(const VpnTrafficStats &, const VpnTrafficStats &) = default;
};

} // namespace tervane::app
