#include "app/single_instance.h"

#include "shared/logging/log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QQmlApplicationEngine>
#include <QSysInfo>
#include <QTimer>
#include <QWindow>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tervane::app {

namespace {
const QString logName = QStringLiteral("SingleInstance");
const QByteArray activateRequest = QByteArrayLiteral("activate\n");
constexpr int lockRefreshMs = 60 * 1000;

// A folder only this user can enter: made with mode 0700, or found so (or made so, when it is
// the user's own). A folder of someone else's, or a link, under that name is never used.
bool isPrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

// The user's runtime folder; without one, a private folder of the user's own in the temporary
// folder, so that the socket's name cannot be taken by another user first.
QString socketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).ownerId() == ::getuid())
        return runtime;
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("tervane-%1").arg(::getuid()));
    if (isPrivateFolder(own))
        return own;
    shared::Log::w(QStringLiteral("No private folder for the program's socket (%1 is not the user's own); another "
                                  "start cannot bring this window to the front")
                       .arg(own),
                   logName);
    return {};
}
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
    const QString folder = socketFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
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
            // The folder cannot hold a lock (read-only, full): whether a copy runs cannot be told,
            // so this start neither runs beside it over the same files nor touches its socket.
            _failure = _lock->error() == QLockFile::PermissionError
                           ? QStringLiteral("no permission to write %1").arg(_lockPath)
                           : QStringLiteral("%1 cannot be written").arg(_lockPath);
            shared::Log::e(QStringLiteral("Cannot make the lock file: %1").arg(_failure), logName);
            return false;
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
    if (!_serverName.isEmpty()) {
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
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        // A copy on another machine sharing this home cannot be asked; it refreshes its lock
        // every minute, so a lock left alone for long is a dead copy's (or a machine's that went).
        const QDateTime modified = QFileInfo(_lockPath).lastModified();
        return modified.isValid() && modified.secsTo(QDateTime::currentDateTime()) < otherHostLockLifeSeconds;
    }
    // A file cut before the program's name names no holder that could be checked.
    if (application.isEmpty() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return false;
    // A process id can be reused: it counts only when it runs this program. A program replaced
    // while it runs shows its file as "name (deleted)".
    const QString executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return !executable.isEmpty() && QFileInfo(executable).fileName().startsWith(application);
}

void SingleInstance::refreshLock() const
{
    if (_lock && _lock->isLocked())
        ::utimensat(AT_FDCWD, QFile::encodeName(_lockPath).constData(), nullptr, 0);
}

void SingleInstance::listen()
{
    auto *refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &SingleInstance::refreshLock);
    refresh->start(lockRefreshMs);
    if (_serverName.isEmpty())
        return;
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
    if (_serverName.isEmpty())
        return false;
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
