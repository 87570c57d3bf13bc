#pragma once

#include "data/checker/probe_context.h"
#include "data/checker/wakeup.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QSslConfiguration>
#include <QSslSocket>

#include <functional>
#include <memory>
#include <optional>

namespace tervane::data {

// One TCP connection of a measurement, optionally upgraded to TLS, with waits bounded by the
// injected clock. Every byte that arrives is appended to one receive buffer, which the protocol
// code reads and consumes. Destroying the socket cuts the connection.
class ProbeSocket final : public QObject {
    Q_OBJECT
public:
    explicit ProbeSocket(std::shared_ptr<ProbeContext> context);
    ~ProbeSocket() override;

    [[nodiscard]] QCoro::Task<ProbeResult<void>> connectToHost(QString host, quint16 port, Deadline deadline);
    // Starts TLS over the connection, verifying the server against peerName.
    [[nodiscard]] QCoro::Task<ProbeResult<void>> startTls(QString peerName, QSslConfiguration configuration,
                                                          Deadline deadline);
    void write(const QByteArray &bytes);
    // Waits until everything written has been handed to the operating system.
    [[nodiscard]] QCoro::Task<ProbeResult<void>> flush(Deadline deadline);
    // Waits until the buffer holds at least count bytes.
    [[nodiscard]] QCoro::Task<ProbeResult<void>> waitForBytes(qsizetype count, Deadline deadline);
    // Waits until the buffer holds data (true) or the peer has closed with nothing left (false).
    [[nodiscard]] QCoro::Task<ProbeResult<bool>> waitForData(Deadline deadline);
    // Waits until the peer closes; everything it sent is then in the buffer.
    [[nodiscard]] QCoro::Task<ProbeResult<void>> waitForClose(Deadline deadline);

    [[nodiscard]] const QByteArray &buffer() const { return _buffer; }
    [[nodiscard]] QByteArray take(qsizetype count);
    [[nodiscard]] QByteArray takeAll();
    [[nodiscard]] const ProbeContext &context() const { return *_context; }

    // Cuts the connection; a pending wait fails.
    void abort();

private:
    [[nodiscard]] QCoro::Task<ProbeResult<void>> waitUntil(std::function<bool()> ready, Deadline deadline,
                                                           bool closeIsFailure);
    void onReadyRead();
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();

    std::shared_ptr<ProbeContext> _context;
    QSslSocket *_socket;
    Wakeup _wakeup;
    QByteArray _buffer;
    std::optional<ProbeError> _error;
    bool _peerClosed = false;
    bool _aborted = false;
};

} // namespace tervane::data
