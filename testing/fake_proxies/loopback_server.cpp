/*
 * Listens on a free loopback port and passes each accepted connection to a callback as a socket.
 */
#include "testing/fake_proxies/loopback_server.h"

namespace tervane::testing {

LoopbackServer::LoopbackServer(QObject *parent, Accept accept)
    : QTcpServer(parent), _accept(std::move(accept))
{
}

bool LoopbackServer::listen()
{
    return QTcpServer::listen(QHostAddress::LocalHost, 0);
}

void LoopbackServer::incomingConnection(qintptr descriptor)
{
    // Created without a parent, so the callback has to take ownership.
    auto *socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    _accept(socket);
}

} // namespace tervane::testing
