#pragma once

#include "shared/async/clock.h"
#include "testing/fake_proxies/tunnel_relay.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QTcpSocket;

namespace tervane::testing {

class LoopbackServer;

// What the fake proxies share: a listener on a free loopback port, the journal of accepted and
// open connections, and the tunnels a session hands its sockets to once the handshake is done.
class LoopbackProxy : public QObject {
public:
    ~LoopbackProxy() override;

    bool listen();
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] static QString host() { return QStringLiteral("127.0.0.1"); }

    // Journal.
    // When each connection was accepted, in monotonic milliseconds of the clock (shared::monotonicMs).
    [[nodiscard]] const QList<qint64> &acceptedAtMs() const { return _acceptedAtMs; }
    [[nodiscard]] const QList<TunnelRelay *> &tunnels() const { return _tunnels; }
    [[nodiscard]] int openConnections() const { return _openConnections; }

protected:
    // startSession gets each accepted client socket.
    LoopbackProxy(shared::Clock &clock, std::function<void(QTcpSocket *)> startSession, QObject *parent);

    [[nodiscard]] shared::Clock &clock() { return _clock; }
    // A session counts its client connection from its start until it ends or becomes a tunnel.
    void connectionOpened() { ++_openConnections; }
    void connectionClosed() { --_openConnections; }
    // Relays between the two sockets from now on; the connection stays open until the relay ends.
    void openTunnel(QTcpSocket *client, QTcpSocket *upstream, const Throttle &throttle);

private:
    shared::Clock &_clock;
    LoopbackServer *_server;
    QList<qint64> _acceptedAtMs;
    QList<TunnelRelay *> _tunnels;
    int _openConnections = 0;
};

} // namespace tervane::testing
