/*
 * Plays the server side of a SOCKS5 handshake, with one Session for each client socket. Bytes
 * gather in _buffer, and process() takes complete messages off it according to _step, notes them
 * in the proxy's journal and answers through reply(). Once the upstream socket of a CONNECT is
 * connected, both sockets go to LoopbackProxy::openTunnel() and the session ends. The options are
 * read as messages are handled, so changing them also affects sessions under way.
 */
#include "testing/fake_proxies/fake_socks5_proxy.h"

#include "testing/fake_proxies/loopback_target.h"

#include <QPointer>
#include <QTcpSocket>
#include <QtEndian>

#include <functional>

namespace tervane::testing {

// One client connection up to the moment its tunnel is open (or it is refused).
class FakeSocks5Proxy::Session final : public QObject {
public:
    // The connection counted here is given back by onClientGone() or, after the handover, by the
    // end of the relay.
    Session(QTcpSocket *client, FakeSocks5Proxy *proxy) : QObject(proxy), _client(client), _proxy(proxy)
    {
        client->setParent(this);
        _proxy->connectionOpened();
        connect(client, &QIODevice::readyRead, this, &Session::onReadyRead);
        connect(client, &QAbstractSocket::disconnected, this, &Session::onClientGone);
    }

private:
    enum class Step { greeting, authentication, request, waiting, done };

    [[nodiscard]] quint8 byteAt(qsizetype index) const { return static_cast<quint8>(_buffer.at(index)); }

    void onReadyRead()
    {
        _buffer += _client->readAll();
        process();
    }

    // Returns with _buffer unchanged while the current message is incomplete, so a message split
    // over several reads is parsed again from its start.
    void process()
    {
        const Options &options = _proxy->options;
        switch (_step) {
        case Step::greeting: {
            // Byte 1 is the number of methods that follow: 05 02 00 02 announces two, so 2 + 2 = 4
            // bytes are needed.
            if (_buffer.size() < 2 || _buffer.size() < 2 + byteAt(1))
                return;
            if (byteAt(0) != 5) {
                _client->abort();
                return;
            }
            const QByteArray methods = _buffer.mid(2, byteAt(1));
            // Taken off before replying, because an undelayed reply() may call process() again at
            // once for the bytes left.
            _buffer.remove(0, 2 + methods.size());
            _proxy->_greetings.append(methods);
            if (options.silentFrom == Stage::greeting)
                return wait();
            // 0xFF tells the client that no offered method is acceptable. A forced method is sent
            // even if it was not offered, and any value but 0xFF and 0x02 leads straight to the
            // request.
            quint8 method = 0xFF;
            if (options.forcedMethod)
                method = *options.forcedMethod;
            else if (options.credentials && methods.contains('\x02'))
                method = 0x02;
            else if (!options.credentials && methods.contains('\x00'))
                method = 0x00;
            reply(QByteArray("\x05", 1) + static_cast<char>(method), [this, method] {
                if (method == 0xFF)
                    _client->disconnectFromHost();
                else
                    _step = method == 0x02 ? Step::authentication : Step::request;
            });
            return;
        }
        case Step::authentication: {
            if (_buffer.size() < 2)
                return;
            // The password length sits right behind the name. For "ab" and "xyz" it is at index 2
            // + 2 = 4, and the whole message takes 3 + 2 + 3 = 8 bytes.
            const int userLength = byteAt(1);
            if (_buffer.size() < 2 + userLength + 1)
                return;
            const int passwordLength = byteAt(2 + userLength);
            if (_buffer.size() < 3 + userLength + passwordLength)
                return;
            const AuthAttempt attempt{_buffer.mid(2, userLength), _buffer.mid(3 + userLength, passwordLength)};
            _buffer.remove(0, 3 + userLength + passwordLength);
            _proxy->_authAttempts.append(attempt);
            if (options.silentFrom == Stage::authentication)
                return wait();
            const bool accepted = options.credentials && attempt.username == options.credentials->first.toUtf8()
                                  && attempt.password == options.credentials->second.toUtf8();
            reply(QByteArray("\x01", 1) + (accepted ? '\x00' : '\x01'), [this, accepted] {
                if (accepted)
                    _step = Step::request;
                else
                    _client->disconnectFromHost();
            });
            return;
        }
        case Step::request: {
            if (_buffer.size() < 5)
                return;
            // addressEnd is the index of the two port bytes. A request for "localhost" has the
            // length 9 at byte 4, so addressEnd is 5 + 9 = 14 and 16 bytes are needed.
            qsizetype addressEnd = 0;
            QString host;
            switch (byteAt(3)) {
            case 1:
                addressEnd = 4 + 4;
                if (_buffer.size() >= addressEnd)
                    host = QHostAddress(qFromBigEndian<quint32>(_buffer.constData() + 4)).toString();
                break;
            case 3:
                addressEnd = 5 + byteAt(4);
                host = QString::fromLatin1(_buffer.mid(5, byteAt(4)));
                break;
            case 4:
                addressEnd = 4 + 16;
                if (_buffer.size() >= addressEnd)
                    host = QHostAddress(reinterpret_cast<const quint8 *>(_buffer.constData() + 4)).toString();
                break;
            default:
                _client->abort();
                return;
            }
            if (_buffer.size() < addressEnd + 2)
                return;
            const quint16 port = qFromBigEndian<quint16>(_buffer.constData() + addressEnd);
            _buffer.remove(0, addressEnd + 2);
            _proxy->_connectTargets.append(host.toLatin1() + ':' + QByteArray::number(port));
            if (options.silentFrom == Stage::connect)
                return wait();
            if (options.malformedConnectReply) {
                reply(QByteArray("\x05\x00\x00\x09", 4), [this] { _client->disconnectFromHost(); });
                return;
            }
            const auto address = loopbackTarget(host);
            // A scripted code wins; otherwise a target that is not loopback gets code 2,
            // connection not allowed by the ruleset.
            if (options.connectReply != 0 || !address) {
                const char code = options.connectReply != 0 ? static_cast<char>(options.connectReply) : '\x02';
                reply(QByteArray("\x05", 1) + code + QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00", 8),
                      [this] { _client->disconnectFromHost(); });
                return;
            }
            _step = Step::waiting;
            _upstream = new QTcpSocket(this);
            connect(_upstream, &QAbstractSocket::connected, this, [this] {
                reply(QByteArray("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10), [this] { openTunnel(); });
            });
            connect(_upstream, &QAbstractSocket::errorOccurred, this, [this] {
                if (_step == Step::waiting)
                    reply(QByteArray("\x05\x05\x00\x01\x00\x00\x00\x00\x00\x00", 10),
                          [this] { _client->disconnectFromHost(); });
            });
            _upstream->connectToHost(*address, port);
            return;
        }
        case Step::waiting:
        case Step::done:
            return;
        }
    }

    // Ends the parsing for good, while onReadyRead() keeps draining the socket until the client
    // leaves.
    void wait() { _step = Step::done; }

    // Sends the reply after the scripted delay, then moves on.
    void reply(QByteArray bytes, std::function<void()> then)
    {
        // Waiting keeps process() from answering the next message before this reply is out. The
        // old step returns just before then(), which may replace it.
        const Step resumeStep = _step;
        _step = Step::waiting;
        auto send = [this, bytes = std::move(bytes), then = std::move(then), resumeStep] {
            if (!_client || _client->state() != QAbstractSocket::ConnectedState)
                return;
            _client->write(bytes);
            _step = resumeStep;
            then();
            // The client may have sent its next message early. No further readyRead need come for
            // bytes already buffered, so they are handled here.
            if (_step != Step::waiting && _step != Step::done && !_buffer.isEmpty())
                process();
        };
        const auto delay = _proxy->options.replyDelay;
        if (delay.count() == 0) {
            send();
            return;
        }
        _delay = _proxy->clock().startTimer(delay, std::move(send));
    }

    void openTunnel()
    {
        _step = Step::done;
        // From here on the relay reports the end of the connection. If onClientGone() stayed
        // connected, the client's disconnect would lower the count a second time.
        disconnect(_client, nullptr, this, nullptr);
        disconnect(_upstream, nullptr, this, nullptr);
        _proxy->openTunnel(_client, _upstream, _proxy->options.throttle);
        // Whatever followed the CONNECT request already belongs to the tunnelled stream.
        if (!_buffer.isEmpty())
            _upstream->write(_buffer);
        // Deferred, because the send step in reply() still reads _step after this returns.
        deleteLater();
    }

    void onClientGone()
    {
        _proxy->connectionClosed();
        _step = Step::done;
        _delay.reset();
        deleteLater();
    }

    QPointer<QTcpSocket> _client;
    QTcpSocket *_upstream = nullptr;
    FakeSocks5Proxy *_proxy;
    QByteArray _buffer;
    Step _step = Step::greeting;
    std::unique_ptr<shared::TimerHandle> _delay;
};

FakeSocks5Proxy::FakeSocks5Proxy(shared::Clock &clock, QObject *parent)
    : LoopbackProxy(clock, [this](QTcpSocket *socket) { new Session(socket, this); }, parent)
{
}

FakeSocks5Proxy::~FakeSocks5Proxy() = default;

} // namespace tervane::testing

#include "moc_fake_socks5_proxy.cpp"
