#include "testing/fake_daemon/fake_daemon.h"

#include "testing/support/test_environment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace tervane::testing {

namespace {

constexpr const char *kStateVariable = "TERVANE_FAKE_DAEMON_DIR";

// A free port below the system's ephemeral range: a port the system handed out could be handed
// again to another test's outgoing connection before the service binds it, and the service would
// then die at its start. The port is claimed with a lock file for the daemon's life: test programs
// run side by side, and two daemons that picked one port before either service bound it would
// have one service die at its start.
quint16 claimLoopbackPort(int &claim)
{
    const QString claims = QDir::temp().filePath(QStringLiteral("tervane-test-daemon-ports"));
    QDir().mkpath(claims);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(20000, 32000));
        const QByteArray lockFile = QFile::encodeName(QDir(claims).filePath(QString::number(port)));
        const int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        QTcpServer probe;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && probe.listen(QHostAddress::LocalHost, port)) {
            claim = fd;
            return port;
        }
        ::close(fd);
    }
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}
} // namespace

FakeDaemon::FakeDaemon()
    : _port(claimLoopbackPort(_portClaim))
    , _previousStateVariable(qgetenv(kStateVariable))
{
    tervane::testing::setTestEnvironment(kStateVariable, _state.path().toLocal8Bit());
}

FakeDaemon::~FakeDaemon()
{
    if (const auto pid = servicePid())
        ::kill(static_cast<pid_t>(*pid), SIGKILL);
    for (const auto &entry : events(QStringLiteral("worker")))
        ::kill(entry.value("pid", 0), SIGKILL);
    // A prompt the test left waiting would otherwise wait on for a state folder that is gone.
    if (const auto prompt = heldPkexecPid(); prompt && isLivePkexec(*prompt))
        ::kill(static_cast<pid_t>(*prompt), SIGKILL);
    tervane::testing::setTestEnvironment(kStateVariable, _previousStateVariable);
    if (_portClaim >= 0)
        ::close(_portClaim);
}

QString FakeDaemon::builtProgram()
{
    return QStringLiteral(TERVANE_FAKE_DAEMON_PROGRAM);
}

bool FakeDaemon::isLivePkexec(qint64 pid)
{
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !commandLine.open(QIODevice::ReadOnly))
        return false;
    return commandLine.readAll().contains(QDir(pkexecDirectory()).filePath(QStringLiteral("pkexec")).toLocal8Bit());
}

QString FakeDaemon::pkexecDirectory()
{
    return QStringLiteral(TERVANE_FAKE_PKEXEC_DIR);
}

QString FakeDaemon::listenAddress() const
{
    return QStringLiteral("127.0.0.1:%1").arg(_port);
}

QString FakeDaemon::placeProgram(Placement placement, bool executable)
{
    QDir directory(_programs.path());
    if (placement == Placement::inLib) {
        directory.mkpath(QStringLiteral("lib"));
        directory.cd(QStringLiteral("lib"));
    }
    const QString target = directory.filePath(QStringLiteral("tessel-singbox-daemon"));
    QFile::remove(target);
    QFile built(builtProgram());
    if (!built.copy(target))
        ADD_FAILURE() << "cannot copy the test daemon to " << target.toStdString() << ": "
                      << built.errorString().toStdString();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(target, permissions);
    return target;
}

void FakeDaemon::touchProgram(const QString &path, qint64 secondsLater)
{
    // By path: the program may be running (a file being executed cannot be opened for writing).
    const timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT},
        {.tv_sec = QFileInfo(path).lastModified().toSecsSinceEpoch() + secondsLater, .tv_nsec = 0}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        ADD_FAILURE() << "cannot change the modification time of " << path.toStdString();
}

void FakeDaemon::setKnobs(const nlohmann::json &knobs)
{
    writeState(QStringLiteral("knobs.json"), QByteArray::fromStdString(knobs.dump()));
}

void FakeDaemon::setPkexecExitCode(std::optional<int> code)
{
    writeState(QStringLiteral("pkexec_exit_code"), code ? QByteArray::number(*code) : QByteArray());
}

void FakeDaemon::setPkexecErrorOutput(const QByteArray &text)
{
    writeState(QStringLiteral("pkexec_stderr"), text);
}

void FakeDaemon::holdPkexec()
{
    writeState(QStringLiteral("pkexec_hold"), QByteArray("1"));
}

void FakeDaemon::releasePkexec()
{
    writeState(QStringLiteral("pkexec_release"), QByteArray("1"));
}

std::optional<qint64> FakeDaemon::heldPkexecPid() const
{
    QFile file(QDir(_state.path()).filePath(QStringLiteral("pkexec.pid")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(pid) : std::nullopt;
}

void FakeDaemon::writeState(const QString &name, const QByteArray &content)
{
    // Whole or not at all: the daemon polls these files, and a half-written knob file reads as
    // no knobs (a held call would go through).
    QSaveFile file(QDir(_state.path()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        ADD_FAILURE() << "cannot write " << name.toStdString();
}

std::vector<nlohmann::json> FakeDaemon::journal() const
{
    return journalWith({});
}

std::vector<nlohmann::json> FakeDaemon::journalWith(const QList<QByteArray> &fields) const
{
    std::vector<nlohmann::json> entries;
    QFile file(QDir(_state.path()).filePath(QStringLiteral("journal.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // Quotes inside a string value are escaped, so a field's text shows only as a field.
        if (!std::all_of(fields.cbegin(), fields.cend(),
                         [&line](const QByteArray &field) { return line.contains(field); }))
            continue;
        // A line the daemon is still writing is read at the next look.
        auto entry = nlohmann::json::parse(line.toStdString(), nullptr, false);
        if (!entry.is_discarded())
            entries.push_back(std::move(entry));
    }
    return entries;
}

namespace {
QByteArray journalField(const char *key, const QString &value)
{
    return QByteArray::fromStdString(nlohmann::json(key).dump() + ':' + nlohmann::json(value.toStdString()).dump());
}
} // namespace

std::vector<nlohmann::json> FakeDaemon::calls(const QString &method) const
{
    std::vector<nlohmann::json> matching;
    for (auto &entry : journalWith({journalField("event", QStringLiteral("grpc")), journalField("method", method)})) {
        if (entry.value("event", std::string()) == "grpc"
            && entry.value("method", std::string()) == method.toStdString())
            matching.push_back(entry);
    }
    return matching;
}

std::vector<nlohmann::json> FakeDaemon::events(const QString &event) const
{
    std::vector<nlohmann::json> matching;
    for (auto &entry : journalWith({journalField("event", event)})) {
        if (entry.value("event", std::string()) == event.toStdString())
            matching.push_back(entry);
    }
    return matching;
}

QList<QStringList> FakeDaemon::pkexecCalls() const
{
    QList<QStringList> runs;
    QFile file(QDir(_state.path()).filePath(QStringLiteral("pkexec.log")));
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        QStringList arguments = line.split(QChar(0x1f));
        if (!arguments.isEmpty() && arguments.last().isEmpty())
            arguments.removeLast();
        runs.append(arguments);
    }
    return runs;
}

void FakeDaemon::runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Test set-up, not code under test: a blocking wait is fine here; its bound is generous
    // because the program waits for its service, which comes up slowly on a loaded machine.
    if (!process.waitForFinished(120'000) || process.exitCode() != 0) {
        // What the service wrote before it went, when it was the one that failed.
        QFile serviceLog(QDir(_state.path()).filePath(QStringLiteral("serve.log")));
        const QByteArray serviceOutput = serviceLog.open(QIODevice::ReadOnly) ? serviceLog.readAll() : QByteArray();
        ADD_FAILURE() << "test daemon " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << process.readAllStandardError().toStdString()
                      << "\nservice output: " << serviceOutput.toStdString();
    }
}

void FakeDaemon::install(const QString &program)
{
    runProgram(
        program, {QStringLiteral("service"), QStringLiteral("install"), QStringLiteral("--listen"), listenAddress()});
}

void FakeDaemon::startService()
{
    const nlohmann::json installed = [this] {
        QFile file(QDir(_state.path()).filePath(QStringLiteral("installed.json")));
        file.open(QIODevice::ReadOnly);
        return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    }();
    runProgram(QString::fromStdString(installed.value("program", std::string())),
        {QStringLiteral("service"), QStringLiteral("start")});
}

void FakeDaemon::killService()
{
    const auto pid = servicePid();
    if (!pid)
        return;
    ::kill(static_cast<pid_t>(*pid), SIGKILL);
    // The service is not our child; it disappears (or turns zombie) within moments.
    for (int i = 0; i < 500 && servicePid(); ++i)
        QThread::msleep(10);
}

std::optional<qint64> FakeDaemon::servicePid() const
{
    QFile file(QDir(_state.path()).filePath(QStringLiteral("service.pid")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
    if (!ok || !processExists(pid))
        return std::nullopt;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray content = stat.readAll();
        const qsizetype close = content.lastIndexOf(')');
        if (close >= 0 && close + 2 < content.size() && content.at(close + 2) == 'Z')
            return std::nullopt;
    }
    return pid;
}

bool FakeDaemon::processExists(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

} // namespace tervane::testing
