/*
 * Moves bytes between two sockets with one pump per direction, run by the sockets' signals and by
 * a refill timer. Each direction keeps its own credit, byte count and timer, so a stalled upload
 * does not slow the download. A direction ends when its source is closed and drained, or when its
 * target is gone. finished() goes out once, after both have ended.
 */
#include "testing/fake_proxies/tunnel_relay.h"

#include <algorithm>
#include <limits>

namespace tervane::testing {

TunnelRelay::TunnelRelay(QTcpSocket *client, QTcpSocket *upstream, shared::Clock &clock, Throttle throttle,
                         QObject *parent)
    : QObject(parent), _clock(clock), _throttle(throttle)
{
    client->setParent(this);
    upstream->setParent(this);
    _up.from = client;
    _up.to = upstream;
    _down.from = upstream;
    _down.to = client;
    const qint64 credit = _throttle.bytesPerTick > 0 ? _throttle.bytesPerTick : std::numeric_limits<qint64>::max();
    for (Direction *direction : {&_up, &_down}) {
        direction->credit = credit;
        if (_throttle.bytesPerTick > 0)
            direction->from->setReadBufferSize(_throttle.bytesPerTick);
        connect(direction->from, &QIODevice::readyRead, this, [this, direction] { pump(*direction); });
        connect(direction->from, &QAbstractSocket::disconnected, this, [this, direction] { pump(*direction); });
        // The receiving side went away: whatever still flows towards it has nowhere to go.
        connect(direction->to, &QAbstractSocket::disconnected, this, [this, direction] { pump(*direction); });
    }
    // Bytes that arrived before the connections were made raise no new readyRead, so both
    // directions are pumped once by hand.
    pump(_up);
    pump(_down);
}

TunnelRelay::~TunnelRelay() = default;

void TunnelRelay::abort()
{
    for (Direction *direction : {&_up, &_down}) {
        direction->done = true;
        direction->refill.reset();
        if (direction->from)
            direction->from->abort();
    }
    finishIfDone();
}

void TunnelRelay::pump(Direction &direction)
{
    if (direction.done || !direction.from || !direction.to)
        return;
    const bool targetGone = direction.to->state() != QAbstractSocket::ConnectedState;
    if (targetGone && direction.from->isOpen())
        direction.from->readAll();
    while (!targetGone && direction.credit > 0 && direction.from->isOpen() && direction.from->bytesAvailable() > 0) {
        const QByteArray chunk = direction.from->read(std::min(direction.credit, direction.from->bytesAvailable()));
        direction.to->write(chunk);
        direction.moved += chunk.size();
        if (_throttle.bytesPerTick > 0)
            direction.credit -= chunk.size();
    }
    // The timer sets the credit back to the full amount and does not add to it, so unused credit
    // is not saved up. With 1000 bytes per tick, a read of 600 leaves 400 and arms one timer;
    // refillArmed keeps later reads in that tick from restarting it.
    if (_throttle.bytesPerTick > 0 && direction.credit < _throttle.bytesPerTick && !direction.refillArmed
        && !targetGone) {
        direction.refillArmed = true;
        direction.refill = _clock.startTimer(_throttle.tick, [this, &direction] {
            direction.refillArmed = false;
            direction.credit = _throttle.bytesPerTick;
            pump(direction);
        });
    }
    const bool sourceClosed = direction.from->state() != QAbstractSocket::ConnectedState;
    // A closed source with bytes still buffered and no credit left stays open here; the next
    // refill pumps the rest.
    if ((sourceClosed && direction.from->bytesAvailable() == 0) || targetGone) {
        direction.done = true;
        if (!targetGone)
            direction.to->disconnectFromHost();
        finishIfDone();
    }
}

void TunnelRelay::finishIfDone()
{
    if (_finished || !_up.done || !_down.done)
        return;
    _finished = true;
    emit finished();
}

} // namespace tervane::testing

#include "moc_tunnel_relay.cpp"
