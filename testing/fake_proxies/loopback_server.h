#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace tervane::testing {

// A loopback TCP server that hands each accepted socket to its owner.
class LoopbackServer final : public QTcpServer {
public:
    using Accept = std::function<void(QTcpSocket *)>;

    LoopbackServer(QObject *parent, Accept accept);

    // On 127.0.0.1, at a free port.
    bool listen();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Accept _accept;
};

} // namespace tervane::testing
