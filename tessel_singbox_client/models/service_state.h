#pragma once

namespace tessel::singbox {

// The daemon service's state as the package reports it.
enum class ServiceState {
    stopped,
    starting,
    started,
    stopping,
};

} // namespace tessel::singbox
