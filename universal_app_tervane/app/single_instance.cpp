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
#include <QWindow>

#include <unistd.h>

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
        return false;
    }
    listen();
    return true;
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
