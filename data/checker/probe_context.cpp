#include "data/checker/probe_context.h"

#include "data/checker/probe_socket.h"

namespace tervane::data {

ProbeContext::ProbeContext(std::shared_ptr<shared::Clock> clock) : _clock(std::move(clock)) {}

qint64 ProbeContext::nowMs() const
{
    // Monotonic: a wall clock set forward or back during a measurement must not move its limits.
    return shared::monotonicMs(_clock->monotonicNow());
}

void ProbeContext::abort()
{
    _aborted = true;
    // Aborting a socket may run slots that detach others; work on a copy.
    const QList<ProbeSocket *> sockets = _sockets;
    for (ProbeSocket *socket : sockets) {
        if (_sockets.contains(socket))
            socket->abort();
    }
}

void ProbeContext::attach(ProbeSocket *socket)
{
    _sockets.append(socket);
}

void ProbeContext::detach(ProbeSocket *socket)
{
    _sockets.removeOne(socket);
}

} // namespace tervane::data
