/*
 * Provides two ways for a peer to hang. SilentServer accepts, reads and counts bytes but writes
 * nothing, while UnansweredPort uses plain sockets to fill a listen queue that nobody empties.
 */
#include "testing/fake_proxies/silent_server.h"

#include "shared/async/pending_work.h"
#include "testing/fake_proxies/loopback_server.h"

#include <QTcpSocket>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tervane::testing {

SilentServer::SilentServer(const shared::Clock &clock, QObject *parent)
    : QObject(parent)
    , _clock(clock)
    , _server(new LoopbackServer(this, [this](QTcpSocket *socket) {
        socket->setParent(this);
        // The handlers keep the index, not a reference, because a later append may move the
        // elements. Entries are not removed, so the index stays valid.
        const qsizetype index = _connections.size();
        _connections.append(Connection{_clock.monotonicNow(), std::nullopt, 0});
        connect(socket, &QIODevice::readyRead, this, [this, socket, index] {
            _connections[index].bytesReceived += socket->readAll().size();
        });
        // The client's wait for an answer is one for time until it lets the connection go.
        auto timeWait = std::make_shared<shared::PendingWork::TimeWait>();
        connect(socket, &QAbstractSocket::disconnected, this, [this, index, timeWait] {
            timeWait->release();
            if (!_connections[index].closedAt)
                _connections[index].closedAt = _clock.monotonicNow();
        });
    }))
{
}

bool SilentServer::listen()
{
    return _server->listen();
}

quint16 SilentServer::port() const
{
    return _server->serverPort();
}

UnansweredPort::UnansweredPort()
{
    // The port stays zero for bind, so the kernel picks one. getsockname then writes it back into
    // address, which the filler uses to connect.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A backlog of zero holds one connection that nobody accepts; the filler takes that place.
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(_listener, 0) != 0
        || ::getsockname(_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    _port = ntohs(address.sin_port);
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (filler < 0)
        return;
    // This succeeds without an accept, because the kernel completes the handshake for a queued
    // connection.
    if (::connect(filler, reinterpret_cast<sockaddr *>(&address), length) != 0) {
        ::close(filler);
        return;
    }
    // Set only after the connect succeeded, so isReady() stays false after any earlier return.
    _filler = filler;
}

// Setup may have stopped halfway, so each descriptor is checked on its own.
UnansweredPort::~UnansweredPort()
{
    if (_filler >= 0)
        ::close(_filler);
    if (_listener >= 0)
        ::close(_listener);
}

} // namespace tervane::testing
