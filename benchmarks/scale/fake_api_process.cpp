/*
 * Starts the fake web API as a child process and learns its address from the first line it prints.
 * What follows is a request log, read by a signal handler, so it advances while an event loop
 * runs. Sign-in posts to that address with the TLS configuration completed at the start.
 */
#include "fake_api_process.h"

#include "process_meter.h"

#include "shared/json/json.h"
#include "testing/fake_api/fake_api_state.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>

namespace tervane::bench {

FakeApiProcess::FakeApiProcess(int proxies, Transport transport)
{
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--proxies"),
                          QString::number(proxies)};
    const QString authority = _directory.filePath(QStringLiteral("authority.pem"));
    if (transport == Transport::https)
        arguments << QStringLiteral("--tls-authority") << authority;
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process.start(QStringLiteral(TERVANE_FAKE_API_PROGRAM), arguments);
    // The first line names the base URL; the request log follows, one line a request.
    const QDeadlineTimer deadline(30'000);
    // The wait ends on a full line, at the deadline or when the child exits; an exit without
    // output leaves _baseUrl empty.
    while (!_process.canReadLine() && !deadline.hasExpired() && _process.state() != QProcess::NotRunning)
        _process.waitForReadyRead(100);
    _baseUrl = QString::fromUtf8(_process.readLine()).trimmed();
    // The temporary directory starts empty, so the certificate can be loaded only after the child
    // has run.
    if (transport == Transport::https)
        _tls.setCaCertificates(QSslCertificate::fromPath(authority));
    QObject::connect(&_process, &QProcess::readyReadStandardOutput, &_process, [this] {
        while (_process.canReadLine()) {
            const QByteArray line = _process.readLine().trimmed();
            // A line such as "POST /proxies/10001/enable-protocol" raises the count and is also
            // kept in _requests.
            if (line.endsWith("/enable-protocol"))
                ++_enableRequests;
            if (line.contains(" /"))
                _requests.append({monotonicNs(), QString::fromUtf8(line)});
        }
    });
}

FakeApiProcess::~FakeApiProcess()
{
    _process.kill();
    // Waited for before the members go: _process is destroyed ahead of _directory, which holds the
    // authority file.
    _process.waitForFinished(5000);
}

std::optional<FakeApiProcess::Tokens> FakeApiProcess::signIn() const
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(_baseUrl + QStringLiteral("/auth")));
    request.setSslConfiguration(_tls);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const shared::Json body{{"email", testing::FakeApiState::sampleEmail},
                            {"password", testing::FakeApiState::samplePassword}};
    QNetworkReply *reply = manager.post(request, QByteArray::fromStdString(body.dump()));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    // With exceptions off, an empty or malformed body parses to a discarded value, which is no
    // object and gives nullopt.
    const auto answer = shared::Json::parse(reply->readAll().toStdString(), nullptr, false);
    if (!answer.is_object() || !answer.contains("access_token"))
        return std::nullopt;
    return Tokens{shared::toQString(answer["access_token"]), shared::toQString(answer["refresh_token"])};
}

} // namespace tervane::bench
