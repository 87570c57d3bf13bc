#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

// The test daemon's files, all in the folder named by TERVANE_FAKE_DAEMON_DIR:
//   knobs.json        fault knobs, read at every call (written by the test)
//   journal.jsonl     one JSON object per command, gRPC call and process start (appended)
//   installed.json    the installed service: listen address, program file, its size and mtime
//   service.pid       the pid of the running service, written once it answers gRPC
//   pkexec.log        the arguments of every fake pkexec run (written by the fake pkexec)
//   pkexec_lc_all     the LC_ALL of every fake pkexec run, one line each
//   pkexec_exit_code  makes the fake pkexec exit with this code without running anything
//
// Knobs (all optional):
//   probeExitCode         "service status" exits with this code
//   probeHang             "service status" never ends
//   installExitCode       "service install" exits with this code without installing
//   startExitCode         "service start" exits with this code without starting
//   hang                  gRPC methods that wait until the client cancels them (unary calls,
//                         CheckConfig and SubscribeServiceStatus)
//   hold                  StartService, StopService, SelectOutbound and URLTest calls wait while
//                         this list names their method ("SelectOutbound:<tag>": a selection of
//                         that outbound only), then answer by the knobs of that moment
//   failWhileHeld         while a held call waits, the session reports FATAL with this message once
//   statusQueryFailures   the next N SubscribeServiceStatus calls fail (UNAVAILABLE)...
//   statusQueryHangs      ...or wait until the client cancels them
//   daemonInfoFailures    the first N GetDaemonInfo calls of a service process fail (UNAVAILABLE)
//   daemonInfo            {"executableSize", "executableModTimeUnix"} reported instead of the install's
//   startError            StartService fails with this message...
//   startErrorButStarts   ...and the session starts all the same
//   neverStart            the session stays STARTING
//   startDelayMs          STARTING -> STARTED after this long (default 20)
//   fatalAfterMs          the session ends FATAL this long after its start...
//   fatalMessage          ...with this message (default "core stopped unexpectedly")
//   stopError             StopService fails with this message
//   neverStop             the session stays STOPPING
//   stopDelayMs           STOPPING -> IDLE after this long (default 20)
//   selectError, closeError  SelectOutbound / CloseAllConnections fail with this message
//   noGroupUpdates        selections and URL tests change the groups without an update
//   groupUpdateDelayMs    group updates are sent this long after the change
//   urlTestDelays         {"<outbound tag>": delay in ms} for URL tests (default 100 + 10 * position)
//                         a negative delay leaves the outbound untested (its test never answers)
//   statusIntervalMs      traffic reading interval (default 100)
//   downlinkPerTick       bytes added to the session total per reading (default 4096)
//   downlinkStepPerTick   each reading of a started session adds this many bytes more than the
//                         one before (its rate moves with every reading)
//   dropStreamsAfter      every stream ends after this many messages...
//   dropStreamsWithError  ...with UNAVAILABLE instead of OK
//   checkConfigError      CheckConfig rejects every configuration with this message
//   workerMode            "ok", "badPort" (a ready line without a number, then exit),
//                         "badPortUnterminated" (the same without a line end), "exitWithoutReady",
//                         "silent" (no output, runs until terminated), "ignoreTerm" (ignores SIGTERM and
//                         SIGINT, journalling each as "signalIgnored")
//   workerStderr          text the worker writes to its standard error at start
namespace fake_daemon {

inline constexpr const char *kStateVariable = "TERVANE_FAKE_DAEMON_DIR";

[[nodiscard]] std::filesystem::path stateDirectory();
[[nodiscard]] nlohmann::json readJsonFile(const std::filesystem::path &path);
void writeFileAtomically(const std::filesystem::path &path, const std::string &content);

// The knobs as they are now; an absent or unreadable file means no knobs.
[[nodiscard]] nlohmann::json knobs();

template<typename T>
T knob(const nlohmann::json &knobs, const char *name, T fallback)
{
    const auto it = knobs.find(name);
    if (it == knobs.end() || it->is_null())
        return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception &) {
        return fallback;
    }
}

// Whether the knob "hang" lists this gRPC method: the call then waits until it is cancelled.
[[nodiscard]] bool hangs(const nlohmann::json &knobs, const std::string &method);

// Whether the knob "hold" lists this gRPC method: the call waits until the list no longer does.
[[nodiscard]] bool holds(const nlohmann::json &knobs, const std::string &method);

// Appends one line to the journal, adding "pid".
void journal(nlohmann::json entry);

[[nodiscard]] std::filesystem::path ownProgram();

struct InstalledService {
    std::string listen;
    std::string program;
    long long size = 0;
    long long modificationTime = 0;
};
[[nodiscard]] std::optional<InstalledService> installedService();
void recordInstall(const InstalledService &service);

// The pid in service.pid when that process is alive (zombies do not count).
[[nodiscard]] std::optional<pid_t> runningServicePid();
[[nodiscard]] bool processAlive(pid_t pid);

// The size and modification second of a file.
[[nodiscard]] std::pair<long long, long long> fingerprintOf(const std::filesystem::path &file);

} // namespace fake_daemon
