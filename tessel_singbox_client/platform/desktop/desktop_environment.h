#pragma once

#include "shared/async/clock.h"
#include "tessel_singbox_client/models/engine_options.h"
#include "tessel_singbox_client/platform/desktop/daemon_channel.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace tessel::singbox {

// What the desktop client takes from its surroundings. The defaults are the program's own; tests
// replace the clock, the folder the daemon program is looked for in, the search path of pkexec,
// the daemon's port and the reconnect timing.
struct DesktopEnvironment {
    std::shared_ptr<tervane::shared::Clock> clock = std::make_shared<tervane::shared::SystemClock>();
    // Empty: the folder of the running program's resolved executable.
    QString programDirectory;
    // Empty: the PATH of the process.
    QStringList executableSearchPaths;
    quint16 daemonPort = kDaemonPort;
    ChannelSettings channel;
};

// The loopback host of the daemon and of the worker.
inline const QString kLoopbackHost = QStringLiteral("127.0.0.1");

// Time limits of the calls to the daemon and of its processes.
namespace timing {
using namespace std::chrono_literals;
// Every unary call that has no shorter limit of its own.
inline constexpr auto unaryDeadline = 30s;
// The one-shot state query.
inline constexpr auto serviceStateDeadline = 3s;
// Each daemon-information query.
inline constexpr auto daemonInfoDeadline = 3s;
// The service-status probe, after which the status counts as unknown.
inline constexpr auto statusProbeLimit = 10s;
// Waiting for the daemon after an install or start: attempts and the pause after each failure.
inline constexpr int daemonWaitAttempts = 20;
inline constexpr auto daemonWaitPause = 500ms;
// The worker's "READY <port>" line, and its error output when that line is unusable.
inline constexpr auto workerReadyLimit = 10s;
inline constexpr auto workerErrorOutputLimit = 1s;
// A worker still running this long after the termination signal is killed outright.
inline constexpr auto workerKillGrace = 5s;
// The pause before a stream loop opens its stream again.
inline constexpr auto streamReopenDelay = 3s;
} // namespace timing

} // namespace tessel::singbox
