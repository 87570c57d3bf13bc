/*
 * Notes the accept time of each client, then passes its socket to the session callback of the
 * concrete proxy. A session later returns both sockets through openTunnel(), which wraps them in a
 * relay and keeps that in the journal.
 */
#include "testing/fake_proxies/loopback_proxy.h"

#include "testing/fake_proxies/loopback_server.h"

#include <QPointer>
#include <QTcpSocket>

namespace tervane::testing {

LoopbackProxy::LoopbackProxy(shared::Clock &clock, std::function<void(QTcpSocket *)> startSession, QObject *parent)
    : QObject(parent)
    , _clock(clock)
    , _server(new LoopbackServer(this, [this, startSession = std::move(startSession)](QTcpSocket *socket) {
        _acceptedAtMs.append(shared::monotonicMs(_clock.monotonicNow()));
        startSession(socket);
    }))
{
}

LoopbackProxy::~LoopbackProxy() = default;

bool LoopbackProxy::listen()
{
    return _server->listen();
}

quint16 LoopbackProxy::port() const
{
    return _server->serverPort();
}

void LoopbackProxy::openTunnel(QTcpSocket *client, QTcpSocket *upstream, const Throttle &throttle)
{
    auto *relay = new TunnelRelay(client, upstream, _clock, throttle, this);
    _tunnels.append(relay);
    QPointer<LoopbackProxy> self = this;
    // The session's count carries over to the tunnel, so it is lowered only when the relay
    // finishes.
    connect(relay, &TunnelRelay::finished, this, [self] {
        if (self)
            self->connectionClosed();
    });
}

} // namespace tervane::testing
