/*
 * Turns Qt's socket signals into steps a coroutine can await. The slots move arriving bytes into
 * the buffer, note an error or the peer's close, and wake waitUntil, which tests its condition
 * again after each wake; the connect, TLS, flush and read waits are conditions handed to that one
 * loop. The context holds a plain pointer to the socket from construction to destruction, so that
 * aborting the context reaches it.
 */
#include "data/checker/probe_socket.h"

#include "shared/async/pending_work.h"

#include <QSslError>

#include <algorithm>

namespace tervane::data {

namespace {

// The peer's close does not come through here, because onError treats it as a close first. A
// failed host lookup or a refused connection falls to network.
ProbeError::Kind kindOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return ProbeError::Kind::tls;
    case QAbstractSocket::SocketTimeoutError:
        return ProbeError::Kind::timeout;
    default:
        return ProbeError::Kind::network;
    }
}

} // namespace

ProbeSocket::ProbeSocket(std::shared_ptr<ProbeContext> context)
    : _context(std::move(context)), _socket(new QSslSocket(this))
{
    _context->attach(this);
    connect(_socket, &QIODevice::readyRead, this, &ProbeSocket::onReadyRead);
    connect(_socket, &QAbstractSocket::errorOccurred, this, &ProbeSocket::onError);
    connect(_socket, &QAbstractSocket::disconnected, this, &ProbeSocket::onDisconnected);
    connect(_socket, &QAbstractSocket::connected, &_wakeup, &Wakeup::wake);
    connect(_socket, &QSslSocket::encrypted, &_wakeup, &Wakeup::wake);
    // Flush needs both write signals because it tests two queues: plain bytes waiting for
    // encryption and encrypted bytes waiting for the network.
    connect(_socket, &QIODevice::bytesWritten, &_wakeup, &Wakeup::wake);
    connect(_socket, &QSslSocket::encryptedBytesWritten, &_wakeup, &Wakeup::wake);
    connect(_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        // Never ignored: the handshake then fails and the wait reports this reason.
        if (!errors.isEmpty())
            _error = ProbeError{ProbeError::Kind::tls, errors.constFirst().errorString()};
    });
}

ProbeSocket::~ProbeSocket()
{
    _context->detach(this);
    // Signals are cut before the abort, which can emit disconnected and would run slots on an
    // object being destroyed. The QSslSocket is a child, so it is deleted after _buffer and
    // _wakeup are gone.
    disconnect(_socket, nullptr, this, nullptr);
    disconnect(_socket, nullptr, &_wakeup, nullptr);
    _socket->abort();
}

QCoro::Task<ProbeResult<void>> ProbeSocket::connectToHost(QString host, quint16 port, Deadline deadline)
{
    _socket->connectToHost(host, port);
    auto result = co_await waitUntil([this] { return _socket->state() == QAbstractSocket::ConnectedState; },
                                     deadline, true);
    // Without this, an attempt that ran out of time would go on in the background.
    if (!result)
        _socket->abort();
    co_return result;
}

QCoro::Task<ProbeResult<void>> ProbeSocket::startTls(QString peerName, QSslConfiguration configuration,
                                                     Deadline deadline)
{
    // The client speaks first in TLS, so bytes already here are plain text from before the
    // handshake and would end up in front of the decrypted data.
    if (!_buffer.isEmpty())
        co_return probeFailure(ProbeError::Kind::protocol, QStringLiteral("Unexpected bytes before TLS"));
    _socket->setSslConfiguration(configuration);
    // Must come before the handshake: the connection may have been made to a proxy, and Qt would
    // otherwise verify the certificate against that host's name.
    _socket->setPeerVerifyName(peerName);
    _socket->startClientEncryption();
    co_return co_await waitUntil([this] { return _socket->isEncrypted(); }, deadline, true);
}

void ProbeSocket::write(const QByteArray &bytes)
{
    _socket->write(bytes);
}

QCoro::Task<ProbeResult<void>> ProbeSocket::flush(Deadline deadline)
{
    co_return co_await waitUntil(
        [this] { return _socket->bytesToWrite() == 0 && _socket->encryptedBytesToWrite() == 0; }, deadline, true);
}

QCoro::Task<ProbeResult<void>> ProbeSocket::waitForBytes(qsizetype count, Deadline deadline)
{
    co_return co_await waitUntil([this, count] { return _buffer.size() >= count; }, deadline, true);
}

QCoro::Task<ProbeResult<bool>> ProbeSocket::waitForData(Deadline deadline)
{
    // A close is an answer here, not an error. Buffered bytes are reported first, so a caller
    // learns of the close only after draining the buffer.
    auto result = co_await waitUntil([this] { return !_buffer.isEmpty() || _peerClosed; }, deadline, false);
    if (!result)
        co_return std::unexpected(result.error());
    co_return !_buffer.isEmpty();
}

QCoro::Task<ProbeResult<void>> ProbeSocket::waitForClose(Deadline deadline)
{
    co_return co_await waitUntil([this] { return _peerClosed; }, deadline, false);
}

QByteArray ProbeSocket::take(qsizetype count)
{
    // A count beyond the buffer gives what is there, so the removal uses the size taken: 5 for a
    // count of 8 with 5 bytes held.
    QByteArray taken = _buffer.left(count);
    _buffer.remove(0, taken.size());
    return taken;
}

QByteArray ProbeSocket::takeAll()
{
    return std::exchange(_buffer, {});
}

void ProbeSocket::abort()
{
    // Set before the socket is cut, because that can run onDisconnected at once, which must then
    // skip reading.
    _aborted = true;
    _socket->abort();
    _wakeup.wake();
}

QCoro::Task<ProbeResult<void>> ProbeSocket::waitUntil(std::function<bool()> ready, Deadline deadline,
                                                      bool closeIsFailure)
{
    // A wait for the peer, not for time: a driver of a simulated clock must not move time on to
    // the deadline while the answer may still be on its way.
    const shared::PendingWork::Scope pending;
    // One timer for the whole wait: the clock's timers never fire before their time, and the
    // deadline is on monotonic time, so the wait ends exactly once that time has come.
    std::unique_ptr<shared::TimerHandle> timer;
    if (!deadline.isNever()) {
        // A deadline already past gives zero instead of a negative time; the loop still tests the
        // condition once before it reports the timeout.
        const qint64 remaining = std::max<qint64>(0, deadline.atMs() - _context->nowMs());
        timer = _context->clock().startTimer(std::chrono::milliseconds(remaining), [this] { _wakeup.wake(); });
    }
    while (true) {
        // Tested first, so that a met condition wins over a close or a deadline noticed at the
        // same wake: if 2 bytes were awaited and arrived just before the peer closed, the wait
        // succeeds.
        if (ready())
            co_return {};
        if (_aborted || _context->isAborted())
            co_return probeFailure(ProbeError::Kind::aborted, QStringLiteral("Measurement aborted"));
        if (_error)
            co_return std::unexpected(*_error);
        if (_peerClosed && closeIsFailure)
            co_return probeFailure(ProbeError::Kind::closed, QStringLiteral("Connection closed by the peer"));
        if (_context->nowMs() >= deadline.atMs())
            co_return probeFailure(ProbeError::Kind::timeout, QStringLiteral("Time limit reached"));
        // A wake does not say what happened and may concern something else, such as one written
        // block of several, so each pass tests everything again.
        co_await _wakeup.wait();
    }
}

void ProbeSocket::onReadyRead()
{
    _buffer += _socket->readAll();
    _wakeup.wake();
}

void ProbeSocket::onError(QAbstractSocket::SocketError error)
{
    // Qt reports the peer's close as an error too. Storing it in _error would make waitForData and
    // waitForClose fail where a close is a proper end.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    // The first reason is kept, so the general handshake error does not replace the certificate
    // problem stored by the sslErrors handler.
    if (!_error)
        _error = ProbeError{kindOf(error), _socket->errorString()};
    _wakeup.wake();
}

void ProbeSocket::onDisconnected()
{
    // What arrived just before the peer closed is still readable; after our own abort nothing is.
    if (!_aborted)
        _buffer += _socket->readAll();
    _peerClosed = true;
    _wakeup.wake();
}

} // namespace tervane::data

#include "moc_probe_socket.cpp"
