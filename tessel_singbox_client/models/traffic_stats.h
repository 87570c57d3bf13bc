#pragma once

#include <QtGlobal>

namespace tessel::singbox {

// One traffic reading of the daemon. The all-zero reading is the initial value and means
// "no reading".
struct TrafficStats {
    // The current download rate as the daemon reports it.
    qint64 downlink = 0;
    // The daemon's running total of downloaded bytes.
    qint64 downlinkTotal = 0;

    [[nodiscard]] bool isEmpty() const { return downlink == 0 && downlinkTotal == 0; }
    bool operator==(const TrafficStats &) const = default;
};

} // namespace tessel::singbox
