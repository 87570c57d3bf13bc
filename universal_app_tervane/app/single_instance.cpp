#include "app/single_instance.h"

#include "shared/logging/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QSysInfo>
#include <QWindow>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tervane::app {

namespace {
const QString logName = QStringLiteral("SingleInstance");
const QByteArray activateRequest = QByteArrayLiteral("activate\n");
} // namespace

SingleInstance::SingleInstance(const QString &lockPath, QObject *parent)
    : QObject(parent)
    , _lockPath(lockPath)
    , _serverName(serverNameFor(lockPath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString &lockPath)
{
    // A short name (socket paths are limited) that differs per user and per preferences folder.
    const QByteArray digest = QCryptographicHash::hash(QFileInfo(lockPath).absoluteFilePath().toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(16);
    const QString name = QStringLiteral("tervane-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
    // The runtime folder is the user's own; without one the socket goes to the temporary folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return name;
}

QString SingleInstance::lockPathIn(const QString &preferencesDirectory)
{
    return QDir(preferencesDirectory).filePath(QStringLiteral("tervane.lock"));
}

void SingleInstance::bringToFront(QQmlApplicationEngine &engine)
{
    for (QObject *root : engine.rootObjects()) {
        auto *window = qobject_cast<QWindow *>(root);
        if (!window)
            continue;
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->requestActivate();
        shared::Log::i(QStringLiteral("Another start asked for the window"), logName);
    }
}

bool SingleInstance::claim()
{
    const QFileInfo info(_lockPath);
    if (!info.absoluteDir().exists()) {
        // Only a first start gets here: no program can be running without the folder.
        if (!QDir().mkpath(info.absolutePath()))
            shared::Log::w(QStringLiteral("Cannot create %1").arg(info.absolutePath()), logName);
        QFile::setPermissions(info.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    _lock = std::make_unique<QLockFile>(_lockPath);
    // A running program holds its lock however old it is; only a dead holder's lock is taken over.
    _lock->setStaleLockTime(0);
    if (!_lock->tryLock(0)) {
        if (_lock->error() != QLockFile::LockFailedError) {
            // The folder cannot hold a lock (read-only, full): run without the guard rather than not at all.
            shared::Log::w(QStringLiteral("Cannot lock %1; a second copy of the program is not detected").arg(_lockPath),
                           logName);
            listen();
            return true;
        }
        // The lock's own check knows only a holder its file names; a file cut short or garbled
        // (a kill or power loss while it was written) names none and would block every start.
        if (!hasLiveHolder()) {
            shared::Log::w(QStringLiteral("%1 has no live holder; it is taken over").arg(_lockPath), logName);
            if (!_lock->removeStaleLockFile() || !_lock->tryLock(0))
                return false;
            listen();
            return true;
        }
        return false;
    }
    listen();
    return true;
}

bool SingleInstance::hasLiveHolder() const
{
    // A running copy listens on the socket.
    {
        QLocalSocket socket;
        socket.connectToServer(_serverName);
        if (socket.waitForConnected(200)) {
            socket.disconnectFromServer();
            return true;
        }
    }
    // One that does not answer (busy, or hung) is alive when the process its lock names runs.
    qint64 pid = 0;
    QString host;
    QString application;
    if (!_lock->getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    // A file cut before the program's name names no holder that could be checked.
    if (application.isEmpty() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return false;
    // A process id can be reused: it counts only when it runs this program. A program replaced
    // while it runs shows its file as "name (deleted)".
    const QString executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return !executable.isEmpty() && QFileInfo(executable).fileName().startsWith(application);
}

void SingleInstance::listen()
{
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left under the name is a dead program's.
    if (!_server->listen(_serverName)) {
        QLocalServer::removeServer(_serverName);
        if (!_server->listen(_serverName)) {
            shared::Log::w(QStringLiteral("Cannot listen on %1: %2").arg(_serverName, _server->errorString()), logName);
            return;
        }
    }
    connect(_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = _server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                const QByteArray request = socket->readLine();
                if (request == activateRequest) {
                    socket->write("ok\n");
                    socket->flush();
                    Q_EMIT activationRequested();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::activateRunning(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(activateRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine() == "ok\n";
}

} // namespace tervane::app

#include "moc_single_instance.cpp"
