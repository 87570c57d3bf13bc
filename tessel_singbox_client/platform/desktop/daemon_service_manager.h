#pragma once

#include "tessel_singbox_client/models/daemon_readiness.h"
#include "tessel_singbox_client/platform/desktop/desktop_environment.h"
#include "tessel_singbox_client/platform/desktop/process_runner.h"

#include "tessel_singbox_client/proto/singbox_desktop.pb.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessel::singbox {

// The name of the daemon program, shipped beside the client.
inline const QString kDaemonProgramName = QStringLiteral("tessel-singbox-daemon");

// What the daemon program says about its system service.
enum class DaemonServiceStatus {
    running,
    stopped,
    notInstalled,
    unknown,
};

// The size and modification second of a daemon program file: what the running service reports
// about the file it was installed from, compared with the file shipped with the client.
struct DaemonFingerprint {
    qint64 size = 0;
    qint64 modificationTimeUnix = 0;
    bool operator==(const DaemonFingerprint &) const = default;
};

// Whether the running service was installed from another program file than the shipped one.
// Without a shipped file to compare with, the install counts as current.
[[nodiscard]] bool isStaleInstall(
    const singbox_desktop::DaemonInfo &info, const std::optional<DaemonFingerprint> &shipped);

// Finds the daemon program, asks it for the state of its system service, and has the service
// installed or started through pkexec. The client never runs the daemon as root itself.
class DaemonServiceManager {
public:
    DaemonServiceManager(QString listenAddress, DesktopEnvironment environment);

    // The daemon program: beside the running program, else in its "lib" folder; the first one
    // found is made executable. When neither exists, the first candidate is returned as it is.
    // Worked out anew at every use.
    [[nodiscard]] QString daemonBinaryPath() const;

    // Runs "service status"; exit 0 running, 2 stopped, 3 not installed; anything else, a
    // program that cannot be run, a probe past its time limit or one given up: unknown.
    [[nodiscard]] QCoro::Task<DaemonServiceStatus> probeService() const;

    // Run "service start" / "service install --listen <address>" through pkexec: ready when it
    // succeeded, refused when the user dismissed or was refused the authentication,
    // noAuthenticationAgent when pkexec had nobody to ask. Fails with DaemonNotFoundException when
    // the program is missing, ProcessNotFoundException without pkexec, and
    // ElevatedCommandException for any other failure of the command. pkexec's exit code and error
    // output go to the log.
    [[nodiscard]] QCoro::Task<DaemonReadiness> repairStart() const;
    [[nodiscard]] QCoro::Task<DaemonReadiness> repairInstall() const;
    // Gives up every privileged command still waiting (an authentication prompt nobody has
    // answered): its pkexec is ended, so what it would have run never runs, and the command
    // answers abandoned. A status probe still running ends too (it answers unknown), so that a
    // request given up during its probe waits for nothing. Commands started later run as ever.
    void abandonElevated();

    [[nodiscard]] std::optional<DaemonFingerprint> bundledFingerprint() const;
    [[nodiscard]] const QString &listenAddress() const { return _listenAddress; }

    // The arguments of a service command: "service", the command and, for an install, the
    // listen address.
    [[nodiscard]] QStringList serviceArguments(const QString &command) const;

private:
    [[nodiscard]] QCoro::Task<DaemonReadiness> runElevated(QStringList arguments) const;
    [[nodiscard]] QString programDirectory() const;

    QString _listenAddress;
    DesktopEnvironment _environment;
    // The runs abandonElevated ends: privileged commands and status probes.
    std::shared_ptr<ProcessAbort> _abandonableRuns;
};

} // namespace tessel::singbox
