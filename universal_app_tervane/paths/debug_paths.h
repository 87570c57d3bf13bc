#pragma once

// The developer area: the logs, the proxy checker and the speed test. resultCheckProxy is also
// under the proxy details.
#define TERVANE_DEBUG_PATHS(X)                                                                     \
    X(logs, "/logs")                                                                               \
    X(checkProxy, "/check_proxy")                                                                  \
    X(resultCheckProxy, "/result_check_proxy")                                                     \
    X(checkSpeed, "/check_speed")                                                                  \
    X(resultCheckSpeed, "/result_check_speed")
