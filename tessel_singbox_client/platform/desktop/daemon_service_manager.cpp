/*
 * Locates the daemon program, asks it about its system service and runs its install or start
 * command with root rights through pkexec. Both the probe and the privileged commands work out the
 * program path first, then await a child process and translate its exit code into a status, a
 * readiness or an exception. They share one abort object, through which a single call can end
 * whatever is still running. The fingerprint of the located file is what a running service's
 * report is compared with to detect an outdated install.
 */
#include "tessel_singbox_client/platform/desktop/daemon_service_manager.h"

#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/process_runner.h"
#include "tessel_singbox_client/platform/singbox_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessel::singbox {

using tervane::shared::Log;

namespace {

const QString kManagerLogName = QStringLiteral("DaemonServiceManager");

// pkexec's exit codes for a dismissed authentication dialog and for a refused authorisation.
constexpr int kElevationDismissed = 126;
constexpr int kElevationRefused = 127;

// pkexec also exits 127 when no authentication agent runs; only its error output tells that the
// user was never asked.
bool saysNoAuthenticationAgent(const QString &errorOutput)
{
    // The match is on English text, so it depends on runElevated setting LC_ALL to C for pkexec.
    return errorOutput.contains(QLatin1String("no authentication agent"), Qt::CaseInsensitive);
}

void ensureExecutable(const QString &path)
{
    // All three execute bits are required, and missing ones are added to the bits already there:
    // 0644 becomes 0755, while a file at 0755 is left untouched.
    constexpr auto executable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QFile::Permissions permissions = QFile::permissions(path);
    if ((permissions & executable) != executable)
        QFile::setPermissions(path, permissions | executable);
}

} // namespace

bool isStaleInstall(const singbox_desktop::DaemonInfo &info, const std::optional<DaemonFingerprint> &shipped)
{
    if (!shipped)
        return false;
    // A service that reports zero for both values has told nothing about its file, so it counts as
    // stale.
    if (info.executablesize() == 0 && info.executablemodtimeunix() == 0)
        return true;
    if (info.executablesize() != shipped->size)
        return true;
    // Equal sizes are not enough: with 5000 bytes on both sides, modification times of 1700 and
    // 1701 still mean a stale install.
    return info.executablemodtimeunix() != shipped->modificationTimeUnix;
}

DaemonServiceManager::DaemonServiceManager(QString listenAddress, DesktopEnvironment environment)
    : _listenAddress(std::move(listenAddress))
    , _environment(std::move(environment))
    , _abandonableRuns(std::make_shared<ProcessAbort>())
{
}

void DaemonServiceManager::abandonElevated()
{
    if (_abandonableRuns->abandonAll())
        Log::i(QStringLiteral("a privileged command or status probe in flight was given up"), kManagerLogName);
}

QString DaemonServiceManager::programDirectory() const
{
    if (!_environment.programDirectory.isEmpty())
        return _environment.programDirectory;
    // Resolving symbolic links makes a client started through a link look beside the real
    // executable. The canonical path is empty when the file no longer exists, and then the
    // unresolved path is used.
    const QString resolved = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return QFileInfo(resolved.isEmpty() ? QCoreApplication::applicationFilePath() : resolved).absolutePath();
}

QString DaemonServiceManager::daemonBinaryPath() const
{
    const QDir directory(programDirectory());
    const QStringList candidates = {
        directory.filePath(kDaemonProgramName),
        directory.filePath(QStringLiteral("lib/") + kDaemonProgramName),
    };
    for (const QString &candidate : candidates) {
        // isFile also passes over a directory that happens to carry the program's name.
        if (QFileInfo(candidate).isFile()) {
            ensureExecutable(candidate);
            return candidate;
        }
    }
    // Callers test this path again: runElevated names it in its exception, and bundledFingerprint
    // gives nothing for it.
    return candidates.first();
}

QCoro::Task<DaemonServiceStatus> DaemonServiceManager::probeService() const
{
    const QString program = daemonBinaryPath();
    QStringList arguments;
    arguments << QStringLiteral("service") << QStringLiteral("status");
    const ProcessOutcome outcome = co_await runProcess(program, arguments, _environment.clock, timing::statusProbeLimit,
                                                       std::nullopt, _abandonableRuns);
    // The exit code is read only after a normal exit; a run that timed out, was abandoned or did
    // not start has none to interpret.
    if (outcome.end != ProcessOutcome::End::exited) {
        if (outcome.end == ProcessOutcome::End::timedOut)
            Log::w(QStringLiteral("service status probe did not answer in time"), kManagerLogName);
        co_return DaemonServiceStatus::unknown;
    }
    switch (outcome.exitCode) {
    case 0:
        co_return DaemonServiceStatus::running;
    case 2:
        co_return DaemonServiceStatus::stopped;
    case 3:
        co_return DaemonServiceStatus::notInstalled;
    default:
        co_return DaemonServiceStatus::unknown;
    }
}

QStringList DaemonServiceManager::serviceArguments(const QString &command) const
{
    QStringList arguments = {QStringLiteral("service"), command};
    if (command == QLatin1String("install"))
        arguments << QStringLiteral("--listen") << _listenAddress;
    return arguments;
}

QCoro::Task<DaemonReadiness> DaemonServiceManager::repairStart() const
{
    return runElevated(serviceArguments(QStringLiteral("start")));
}

QCoro::Task<DaemonReadiness> DaemonServiceManager::repairInstall() const
{
    return runElevated(serviceArguments(QStringLiteral("install")));
}

// The arguments are taken by value because the coroutine still needs them after its suspension,
// when the caller's temporary list is gone.
QCoro::Task<DaemonReadiness> DaemonServiceManager::runElevated(QStringList arguments) const
{
    const QString program = daemonBinaryPath();
    // pkexec would answer a missing program like a refused authorisation; say what is wrong.
    if (!QFileInfo(program).isFile())
        throw DaemonNotFoundException(program);
    // An empty search list makes Qt look through PATH.
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"), _environment.executableSearchPaths);
    if (pkexec.isEmpty())
        throw ProcessNotFoundException();

    Log::i(
        QStringLiteral("running the daemon's \"%1\" through pkexec").arg(arguments.join(QLatin1Char(' '))), kManagerLogName);
    QStringList pkexecArguments = arguments;
    // The program goes first, so pkexec receives, for example, the daemon's path followed by
    // "service" and "start".
    pkexecArguments.prepend(program);
    // Its messages are matched below, so they must not come in the user's language.
    QProcessEnvironment pkexecEnvironment = QProcessEnvironment::systemEnvironment();
    pkexecEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // There is no time limit, since a user may take long over the authentication prompt;
    // abandonElevated is the way to end the wait.
    const ProcessOutcome outcome = co_await runProcess(pkexec, pkexecArguments, _environment.clock, std::nullopt,
                                                       pkexecEnvironment, _abandonableRuns);
    if (outcome.end == ProcessOutcome::End::abandoned)
        co_return DaemonReadiness::abandoned;
    if (outcome.end == ProcessOutcome::End::failedToStart)
        throw ProcessNotFoundException();
    // A crash must not be read through its exit code: it skips the ready and refused branches and
    // ends in the exception at the bottom.
    const bool exited = outcome.end == ProcessOutcome::End::exited;
    if (exited && outcome.exitCode == 0)
        co_return DaemonReadiness::ready;
    const QString errorOutput = QString::fromUtf8(outcome.standardError).trimmed();
    Log::w(QStringLiteral("pkexec %1 with code %2; its error output: %3")
               .arg(exited ? QStringLiteral("exited") : QStringLiteral("crashed"))
               .arg(outcome.exitCode)
               .arg(errorOutput.isEmpty() ? QStringLiteral("(none)") : errorOutput),
        kManagerLogName);
    // This has to come before the general check below, which would also match 127 and report a
    // refusal by a user who was never asked.
    if (exited && outcome.exitCode == kElevationRefused && saysNoAuthenticationAgent(errorOutput)) {
        Log::w(QStringLiteral("no authentication agent runs, so nobody was asked for the daemon's service"), kManagerLogName);
        co_return DaemonReadiness::noAuthenticationAgent;
    }
    if (exited && (outcome.exitCode == kElevationDismissed || outcome.exitCode == kElevationRefused)) {
        Log::w(QStringLiteral("the authentication for the daemon's service was dismissed or refused"), kManagerLogName);
        co_return DaemonReadiness::refused;
    }
    // Reached by a crash or by any other exit code, such as 1.
    throw ElevatedCommandException(program, arguments, outcome.exitCode);
}

std::optional<DaemonFingerprint> DaemonServiceManager::bundledFingerprint() const
{
    const QFileInfo info(daemonBinaryPath());
    if (!info.isFile())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return std::nullopt;
    // The time is cut to whole seconds, the unit the service reports. Setting execute bits in
    // daemonBinaryPath does not alter the modification time, so it cannot make an install look
    // stale.
    return DaemonFingerprint{.size = info.size(), .modificationTimeUnix = modified.toSecsSinceEpoch()};
}

} // namespace tessel::singbox
