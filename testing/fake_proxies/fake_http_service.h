#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>

namespace tervane::testing {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// A request as a fake service saw it.
struct ServedRequest {
    QByteArray method;
    QByteArray target;
    HeaderList headers;
    qint64 bodyBytes = 0;
    bool overTls = false;

    [[nodiscard]] QByteArray header(const QByteArray &name) const;
};

// The answer of a fake service. With dropConnection the connection is cut instead.
struct ServedResponse {
    int status = 200;
    HeaderList headers;
    QByteArray body;
    bool dropConnection = false;
};

// A minimal HTTP/1.1 server on a free loopback port that answers each connection's one request
// and closes. It speaks plain HTTP and TLS on the same port (it looks at the first byte), so one
// stand-in serves both the "https://" and the "http://" requests of a measurement. Request bodies
// may come with Content-Length or chunked; the service counts their bytes.
class FakeHttpService : public QObject {
    Q_OBJECT
public:
    explicit FakeHttpService(QObject *parent = nullptr);
    ~FakeHttpService() override;

    // Listens on 127.0.0.1 and a free port.
    bool listen();
    [[nodiscard]] quint16 port() const;
    // "localhost:<port>", the form the service-address overrides take.
    [[nodiscard]] QString address() const;
    [[nodiscard]] const QList<ServedRequest> &requests() const { return _requests; }

protected:
    [[nodiscard]] virtual ServedResponse respond(const ServedRequest &request) = 0;

private:
    class Server;
    class Connection;
    friend class Connection;

    Server *_server;
    QList<ServedRequest> _requests;
};

} // namespace tervane::testing
