/*
 * Serves one request per loopback connection, accepting plain HTTP and TLS on the same port. A
 * Connection moves forward through its stages as bytes arrive: it peeks at the first byte,
 * completes a TLS handshake if needed, parses the head, counts the body and answers. A complete
 * request is journalled in the service and passed to respond(), whose result is sent before the
 * connection closes. Malformed requests get 400 and reach neither. Body bytes are counted but not
 * kept.
 */
#include "testing/fake_proxies/fake_http_service.h"

#include "testing/fake_proxies/loopback_tls.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslSocket>

#include <algorithm>

namespace tervane::testing {

namespace {

// Applies while the blank line that ends the head has not been found.
constexpr qsizetype maxHeadBytes = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

// Names match in any letter case and the first match wins. An absent header gives an empty value,
// which parseHead() takes as "not chunked" or as length 0.
QByteArray ServedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

class FakeHttpService::Server final : public QTcpServer {
public:
    explicit Server(FakeHttpService *service) : QTcpServer(service), _service(service) {}

protected:
    // Overridden to get the raw descriptor, so that the connection can be an QSslSocket, which
    // starts plain and can switch to TLS later.
    void incomingConnection(qintptr descriptor) override;

private:
    FakeHttpService *_service;
};

// One accepted connection: sniff, optional TLS, one request, one answer.
class FakeHttpService::Connection final : public QObject {
public:
    Connection(QSslSocket *socket, FakeHttpService *service) : QObject(service), _socket(socket), _service(service)
    {
        socket->setParent(this);
        connect(socket, &QIODevice::readyRead, this, &Connection::onReadyRead);
        // The end of the handshake runs the same slot, which moves the stage on to the head.
        connect(socket, &QSslSocket::encrypted, this, &Connection::onReadyRead);
        connect(socket, &QAbstractSocket::disconnected, this, &QObject::deleteLater);
        connect(socket, &QAbstractSocket::errorOccurred, this, [this] {
            // A connection can fail without ever emitting disconnected. Errors that leave the
            // socket connected do not end the object here.
            if (_socket->state() == QAbstractSocket::UnconnectedState)
                deleteLater();
        });
    }

private:
    enum class Stage { sniff, handshake, head, body, answered };
    enum class ChunkStage { size, data, dataEnd, trailer };

    void onReadyRead()
    {
        if (_stage == Stage::sniff) {
            // Peeking leaves the byte in the socket, because the TLS handshake must read its first
            // record whole.
            const QByteArray first = _socket->peek(1);
            if (first.isEmpty())
                return;
            // A TLS client opens with this byte, and no HTTP method starts with it.
            if (first.at(0) == 0x16) {
                _stage = Stage::handshake;
                _request.overTls = true;
                _socket->setSslConfiguration(LoopbackTls::serverConfiguration());
                _socket->startServerEncryption();
                return;
            }
            _stage = Stage::head;
        }
        if (_stage == Stage::handshake) {
            if (!_socket->isEncrypted())
                return;
            _stage = Stage::head;
        }
        // Surplus bytes are dropped, so they are never taken for a second request.
        if (_stage == Stage::answered) {
            _socket->readAll();
            return;
        }
        _buffer += _socket->readAll();
        if (_stage == Stage::head && !parseHead())
            return;
        // Runs in the same call as the head, since a body that came along with it may bring no
        // further signal. A request without a body is finished here too.
        if (_stage == Stage::body)
            consumeBody();
    }

    bool parseHead()
    {
        const qsizetype end = _buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (_buffer.size() > maxHeadBytes)
                answer({400, {}, {}, false});
            return false;
        }
        const QList<QByteArray> lines = _buffer.left(end).split('\n');
        // Removes the head with its four-byte end mark and leaves the start of the body in the
        // buffer.
        _buffer.remove(0, end + 4);
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3) {
            answer({400, {}, {}, false});
            return false;
        }
        _request.method = requestLine.at(0);
        _request.target = requestLine.at(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                _request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // Chunked coding takes precedence: consumeBody() then overwrites the length taken from
        // Content-Length with each chunk's size.
        _chunked = _request.header("Transfer-Encoding").toLower() == "chunked";
        _remaining = _request.header("Content-Length").toLongLong();
        _stage = Stage::body;
        return true;
    }

    void consumeBody()
    {
        if (!_chunked) {
            // With a length of 10 and 4 bytes at hand, 6 remain and the next call goes on from
            // there.
            const qint64 taken = std::min<qint64>(_remaining, _buffer.size());
            _request.bodyBytes += taken;
            _remaining -= taken;
            _buffer.remove(0, taken);
            if (_remaining == 0)
                finishRequest();
            return;
        }
        // Stage and remainder are fields, so a return at any point resumes with the next bytes.
        // For "5\r\nhello\r\n0\r\n\r\n" the size line gives 5, the data step counts 5, the empty
        // line after it is dropped, size 0 leads to the trailer, and the last empty line finishes
        // with 5 body bytes.
        while (true) {
            if (_chunkStage == ChunkStage::data) {
                const qint64 taken = std::min<qint64>(_remaining, _buffer.size());
                _request.bodyBytes += taken;
                _remaining -= taken;
                _buffer.remove(0, taken);
                if (_remaining > 0)
                    return;
                _chunkStage = ChunkStage::dataEnd;
                continue;
            }
            const qsizetype lineEnd = _buffer.indexOf("\r\n");
            if (lineEnd < 0)
                return;
            const QByteArray line = _buffer.left(lineEnd);
            _buffer.remove(0, lineEnd + 2);
            switch (_chunkStage) {
            case ChunkStage::size: {
                bool ok = false;
                // Sizes are hexadecimal and may carry an extension after a semicolon: "1a;x=1"
                // means 26 bytes.
                _remaining = line.split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok) {
                    answer({400, {}, {}, false});
                    return;
                }
                _chunkStage = _remaining == 0 ? ChunkStage::trailer : ChunkStage::data;
                break;
            }
            case ChunkStage::dataEnd:
                _chunkStage = ChunkStage::size;
                break;
            // Trailer lines are skipped until the empty one that ends the request.
            case ChunkStage::trailer:
                if (line.isEmpty()) {
                    finishRequest();
                    return;
                }
                break;
            // Handled before the switch; listed so that the switch covers each stage.
            case ChunkStage::data:
                break;
            }
        }
    }

    void finishRequest()
    {
        // Journalled first, so the request is already in the list when respond() runs.
        _service->_requests.append(_request);
        answer(_service->respond(_request));
    }

    void answer(const ServedResponse &response)
    {
        // Set before anything is written, so bytes that arrive from now on are discarded by
        // onReadyRead().
        _stage = Stage::answered;
        if (response.dropConnection) {
            // Closes at once without sending a byte, so the client sees a broken connection
            // instead of a response.
            _socket->abort();
            return;
        }
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
                           + "\r\n";
        for (const auto &[name, value] : response.headers)
            bytes += name + ": " + value + "\r\n";
        // HTTP does not allow a Content-Length in a 204 response.
        if (response.status != 204)
            bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        bytes += "Connection: close\r\n\r\n";
        _socket->write(bytes);
        _socket->write(response.body);
        // Closes only after the pending bytes are written, unlike abort() above.
        _socket->disconnectFromHost();
    }

    QSslSocket *_socket;
    FakeHttpService *_service;
    Stage _stage = Stage::sniff;
    ChunkStage _chunkStage = ChunkStage::size;
    QByteArray _buffer;
    ServedRequest _request;
    bool _chunked = false;
    // Bytes still expected: of the whole body with Content-Length, of the current chunk with
    // chunked coding.
    qint64 _remaining = 0;
};

void FakeHttpService::Server::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        // No Connection owns the socket yet, so it has to be deleted here.
        delete socket;
        return;
    }
    new Connection(socket, _service);
}

FakeHttpService::FakeHttpService(QObject *parent) : QObject(parent), _server(new Server(this)) {}

FakeHttpService::~FakeHttpService() = default;

bool FakeHttpService::listen()
{
    // Port 0 lets the system pick a free one, so port() and address() are useful only after this
    // has succeeded.
    return _server->listen(QHostAddress::LocalHost, 0);
}

quint16 FakeHttpService::port() const
{
    return _server->serverPort();
}

QString FakeHttpService::address() const
{
    return QStringLiteral("localhost:%1").arg(port());
}

} // namespace tervane::testing

#include "moc_fake_http_service.cpp"
