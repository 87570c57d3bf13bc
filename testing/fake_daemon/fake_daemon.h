#pragma once

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace tervane::testing {

// One test's own test daemon: a state folder (named to the daemon and the fake pkexec through
// TERVANE_FAKE_DAEMON_DIR), a free loopback port for its service, and a program folder to put a
// copy of the daemon program in, as it would ship beside the client. Ends every service and
// worker it started when destroyed.
class FakeDaemon {
public:
    FakeDaemon();
    ~FakeDaemon();
    FakeDaemon(const FakeDaemon &) = delete;
    FakeDaemon &operator=(const FakeDaemon &) = delete;

    // The built test daemon and the folder that holds the fake pkexec.
    [[nodiscard]] static QString builtProgram();
    [[nodiscard]] static QString pkexecDirectory();

    [[nodiscard]] QString stateDirectory() const { return _state.path(); }
    [[nodiscard]] QString programDirectory() const { return _programs.path(); }
    [[nodiscard]] quint16 port() const { return _port; }
    [[nodiscard]] QString listenAddress() const;

    enum class Placement {
        besideProgram,
        inLib,
    };
    // Copies the daemon program into the program folder (or its "lib" folder) and returns its path.
    QString placeProgram(Placement placement = Placement::besideProgram, bool executable = true);
    // Gives the placed program another modification second, as a client update would.
    void touchProgram(const QString &path, qint64 secondsLater = 60);

    // Fault knobs, read by the daemon at every call.
    void setKnobs(const nlohmann::json &knobs);
    // The fake pkexec exits with `code` without running its command (none: runs it).
    void setPkexecExitCode(std::optional<int> code);
    // What the fake pkexec writes to its error output before it exits or runs its command.
    void setPkexecErrorOutput(const QByteArray &text);
    // The fake pkexec waits, as an unanswered authentication prompt, until releasePkexec() or
    // until it is ended.
    void holdPkexec();
    // The person approves the waiting prompt: a waiting fake pkexec goes on with its command.
    void releasePkexec();
    // The process id of the last fake pkexec that waited.
    [[nodiscard]] std::optional<qint64> heldPkexecPid() const;

    [[nodiscard]] std::vector<nlohmann::json> journal() const;
    // Journal entries of one gRPC method, or of one event ("command", "worker", "serve",
    // "signalIgnored").
    [[nodiscard]] std::vector<nlohmann::json> calls(const QString &method) const;
    [[nodiscard]] std::vector<nlohmann::json> events(const QString &event) const;
    // The argument lists of the fake pkexec's runs.
    [[nodiscard]] QList<QStringList> pkexecCalls() const;

    // Installs and starts the service directly (without pkexec), as on a prepared machine.
    void install(const QString &program);
    // Starts the installed service again after it was killed.
    void startService();
    // Kills the running service outright and waits until it is gone.
    void killService();
    [[nodiscard]] std::optional<qint64> servicePid() const;

    // Whether the process is a fake pkexec that still runs: its command line names the script (a
    // process id may since have been given to another program; an exited one has none).
    [[nodiscard]] static bool isLivePkexec(qint64 pid);
    // Whether a process exists at all; a zombie (an exited child not yet reaped) still exists.
    [[nodiscard]] static bool processExists(qint64 pid);

private:
    // The entries whose line holds every one of these `"key":"value"` texts; other lines are not
    // parsed (a StartService line carries the whole configuration: megabytes for a large account).
    [[nodiscard]] std::vector<nlohmann::json> journalWith(const QList<QByteArray> &fields) const;

    void runProgram(const QString &program, const QStringList &arguments);
    void writeState(const QString &name, const QByteArray &content);

    QTemporaryDir _state;
    QTemporaryDir _programs;
    // The lock that keeps the port this daemon's own while it lives (-1: none was taken).
    int _portClaim = -1;
    quint16 _port = 0;
    QByteArray _previousStateVariable;
};

} // namespace tervane::testing
