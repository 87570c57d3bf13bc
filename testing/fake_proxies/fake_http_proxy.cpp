/*
 * Plays an HTTP proxy that answers CONNECT by script. A Session per client gathers bytes until the
 * head is complete, journals the request, picks a status from the options and sends it, after a
 * wait on the proxy's clock if one is set. For 200 it first dials the loopback target, then hands
 * both sockets to the proxy's tunnel and deletes itself. Refusals close the client connection.
 */
#include "testing/fake_proxies/fake_http_proxy.h"

#include "testing/fake_proxies/loopback_target.h"

#include <QPointer>
#include <QTcpSocket>

#include <cctype>

namespace tervane::testing {

// One client connection up to the moment its tunnel is open (or it is refused).
class FakeHttpProxy::Session final : public QObject {
public:
    Session(QTcpSocket *client, FakeHttpProxy *proxy) : QObject(proxy), _client(client), _proxy(proxy)
    {
        client->setParent(this);
        _proxy->connectionOpened();
        connect(client, &QIODevice::readyRead, this, &Session::onReadyRead);
        connect(client, &QAbstractSocket::disconnected, this, &Session::onClientGone);
    }

private:
    void onReadyRead()
    {
        // Once a status is chosen, later bytes stay in the socket and cannot trigger a second
        // answer.
        if (_answering)
            return;
        _buffer += _client->readAll();
        const Options &options = _proxy->options;
        if (options.behaviour == Behaviour::silent)
            return;
        // Looks at the first byte alone, without waiting for a blank line, so a TLS greeting is
        // refused at once. Such a client gets no journal entry. The cast matters because isalpha()
        // is undefined for negative values.
        if (options.rejectGarbage && !_buffer.isEmpty() && !std::isalpha(static_cast<unsigned char>(_buffer.at(0)))) {
            answerLater(400);
            return;
        }
        const qsizetype end = _buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Splitting at the line feed leaves a carriage return on each line, which the trimming
        // below removes.
        const QList<QByteArray> lines = _buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        ConnectRequest request;
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            if (line.toLower().startsWith("proxy-authorization:"))
                request.proxyAuthorization = line.mid(line.indexOf(':') + 1).trimmed();
        }
        // An index is kept instead of a reference because other sessions append to the same list,
        // which may move its elements.
        _requestIndex = _proxy->_connectRequests.size();
        _proxy->_connectRequests.append(request);

        // Comes before the method and credential checks, so any complete head gets the broken
        // reply. The -1 is an internal mark that is never recorded: answeredStatus stays 0.
        if (options.behaviour == Behaviour::malformedReply) {
            answerLater(-1);
            return;
        }
        if (requestLine.value(0) != "CONNECT" || requestLine.size() != 3) {
            answerLater(501);
            return;
        }
        if (options.credentials) {
            // The comparison is exact: user "u" with password "p" must send "Basic dTpw", the
            // Base64 form of "u:p".
            const QByteArray expected = "Basic "
                                        + (options.credentials->first + QLatin1Char(':') + options.credentials->second)
                                              .toUtf8()
                                              .toBase64();
            if (request.proxyAuthorization != expected) {
                answerLater(407);
                return;
            }
        }
        answerLater(200);
    }

    void answerLater(int status)
    {
        _answering = true;
        const auto delay = _proxy->options.answerDelay;
        // Without a delay the answer goes out within this call, with no timer involved.
        if (delay.count() == 0) {
            answer(status);
            return;
        }
        _delay = _proxy->clock().startTimer(delay, [this, status] { answer(status); });
    }

    void answer(int status)
    {
        // The client may have left during the delay.
        if (!_client || _client->state() != QAbstractSocket::ConnectedState)
            return;
        if (status == -1) {
            _client->write("SURELY NOT HTTP\r\n\r\n");
            _client->disconnectFromHost();
            return;
        }
        if (status == 200) {
            openTunnel();
            return;
        }
        refuse(status);
    }

    void refuse(int status)
    {
        record(status);
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + " Refused\r\n";
        if (status == 407)
            bytes += "Proxy-Authenticate: Basic realm=\"fake\"\r\n";
        for (const QByteArray &via : _proxy->options.via)
            bytes += "Via: " + via + "\r\n";
        bytes += "Content-Length: 0\r\nConnection: close\r\n\r\n";
        _client->write(bytes);
        _client->disconnectFromHost();
    }

    void openTunnel()
    {
        const QByteArray target = _proxy->_connectRequests.at(_requestIndex).target;
        // The last colon separates the port, since an IPv6 address has colons of its own:
        // "[::1]:8080" splits into "[::1]" and 8080. A port that is not a number or exceeds 65535
        // converts to 0 and is refused with 502.
        const qsizetype colon = target.lastIndexOf(':');
        const auto address = loopbackTarget(QString::fromLatin1(target.left(colon)));
        const quint16 port = target.mid(colon + 1).toUShort();
        if (colon < 0 || !address || port == 0) {
            refuse(502);
            return;
        }
        _upstream = new QTcpSocket(this);
        connect(_upstream, &QAbstractSocket::connected, this, [this] {
            record(200);
            _client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            // Both sockets are cut loose before the handover. Otherwise the client's later
            // disconnect would still reach onClientGone(), and an upstream error in the running
            // tunnel would write a 502 into it.
            disconnect(_client, nullptr, this, nullptr);
            disconnect(_upstream, nullptr, this, nullptr);
            _proxy->openTunnel(_client, _upstream, _proxy->options.throttle);
            deleteLater();
        });
        connect(_upstream, &QAbstractSocket::errorOccurred, this, [this] { refuse(502); });
        _upstream->connectToHost(*address, port);
    }

    void record(int status)
    {
        if (_requestIndex >= 0)
            _proxy->_connectRequests[_requestIndex].answeredStatus = status;
    }

    // Balances the connectionOpened() of the constructor for clients that leave before a tunnel
    // takes over.
    void onClientGone()
    {
        _proxy->connectionClosed();
        _delay.reset();
        deleteLater();
    }

    QPointer<QTcpSocket> _client;
    QTcpSocket *_upstream = nullptr;
    FakeHttpProxy *_proxy;
    QByteArray _buffer;
    qsizetype _requestIndex = -1;
    bool _answering = false;
    std::unique_ptr<shared::TimerHandle> _delay;
};

// Nobody keeps the session pointer: it deletes itself, or goes with the proxy that is its parent.
FakeHttpProxy::FakeHttpProxy(shared::Clock &clock, QObject *parent)
    : LoopbackProxy(clock, [this](QTcpSocket *socket) { new Session(socket, this); }, parent)
{
}

FakeHttpProxy::~FakeHttpProxy() = default;

} // namespace tervane::testing

#include "moc_fake_http_proxy.cpp"
