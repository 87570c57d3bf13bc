#pragma once

#include <QString>

namespace tessel::singbox {

// The daemon service's state as the package reports it.
enum class ServiceState {
    stopped,
    starting,
    started,
    stopping,
};

[[nodiscard]] QString serviceStateName(ServiceState state);

} // namespace tessel::singbox
