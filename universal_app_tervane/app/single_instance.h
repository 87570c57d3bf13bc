#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QQmlApplicationEngine;

namespace tervane::app {

// One program per user and preferences folder: the first start holds a lock file beside the
// preferences and listens on a local socket; a later start finds the lock held, asks the first
// to come to the front and ends without touching any file.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // lockPath: the lock file (beside the preferences); its path also names the socket.
    explicit SingleInstance(const QString &lockPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The lock is ours (a lock with no live holder is taken over, whatever its content: a
    // program that died, or a file cut short). When it is held by a running program, nothing is
    // written. False also when no lock can be made at all (failure() says why): nothing of a
    // copy that may be running is touched then.
    [[nodiscard]] bool claim();
    // Why the lock could not be made (a read-only or full folder); empty when it is held by
    // another copy or is ours.
    [[nodiscard]] const QString &failure() const { return _failure; }
    // Marks the held lock as alive now. A running copy does so every minute, so that a copy on
    // another machine sharing the home (which cannot be asked) sees a lock that is kept.
    void refreshLock() const;
    // Asks the running program to bring its window to the front; false when it did not answer.
    // Blocks for at most the timeout: it runs before the event loop, on the way out.
    [[nodiscard]] bool activateRunning(int timeoutMs = 2000) const;

    // The lock file in the preferences folder.
    [[nodiscard]] static QString lockPathIn(const QString &preferencesDirectory);
    // Shows the engine's main window (also when minimised or hidden) and asks for the focus.
    static void bringToFront(QQmlApplicationEngine &engine);

    [[nodiscard]] const QString &serverName() const { return _serverName; }
    // The socket's name for a lock file: in the user's runtime folder, or without one in a
    // private folder of the user's own (mode 0700); empty when no such folder can be had.
    [[nodiscard]] static QString serverNameFor(const QString &lockPath);
    // How long a lock written on another machine stays live without being refreshed.
    static constexpr int otherHostLockLifeSeconds = 15 * 60;

Q_SIGNALS:
    // Another start asked for the window.
    void activationRequested();

private:
    void listen();
    // Another copy answers on the socket, or the process the lock file names runs this program.
    [[nodiscard]] bool hasLiveHolder() const;

    QString _lockPath;
    QString _serverName;
    QString _failure;
    std::unique_ptr<QLockFile> _lock;
    QLocalServer *_server = nullptr;
};

} // namespace tervane::app
