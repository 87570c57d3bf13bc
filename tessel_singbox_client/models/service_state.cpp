/*
 * Gives the lower-case name of a daemon service state.
 */
#include "tessel_singbox_client/models/service_state.h"

namespace tessel::singbox {

QString serviceStateName(ServiceState state)
{
    // Without a default label the compiler can warn when a new state has no case.
    switch (state) {
    case ServiceState::stopped:
        return QStringLiteral("stopped");
    case ServiceState::starting:
        return QStringLiteral("starting");
    case ServiceState::started:
        return QStringLiteral("started");
    case ServiceState::stopping:
        return QStringLiteral("stopping");
    }
    // Reached only by a value outside the enumeration, which gets a null string.
    return {};
}

} // namespace tessel::singbox
