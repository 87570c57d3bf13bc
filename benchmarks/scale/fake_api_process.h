#pragma once

#include <QList>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace tervane::bench {

// The development fake web API as its own process, so that its work is not counted as the
// client's: the sample account with `proxies` generated proxies, over plain HTTP or over HTTPS as
// the real service speaks.
class FakeApiProcess {
public:
    enum class Transport { http, https };

    explicit FakeApiProcess(int proxies, Transport transport = Transport::http);
    ~FakeApiProcess();
    FakeApiProcess(const FakeApiProcess &) = delete;
    FakeApiProcess &operator=(const FakeApiProcess &) = delete;

    // Empty when the server did not start.
    [[nodiscard]] QString baseUrl() const { return _baseUrl; }
    [[nodiscard]] qint64 pid() const { return _process.processId(); }
    // Enable-protocol requests answered so far, from the server's request log.
    [[nodiscard]] int enableRequests() const { return _enableRequests; }

    // A request as the server's log names it ("GET /path"), with the CLOCK_MONOTONIC time its
    // line reached this process; while an event loop runs.
    struct LoggedRequest {
        qint64 atNs = 0;
        QString line;
    };
    [[nodiscard]] const QList<LoggedRequest> &requests() const { return _requests; }

    struct Tokens {
        QString access;
        QString refresh;
    };
    // Signs the sample account in, as the sign-in screen would.
    [[nodiscard]] std::optional<Tokens> signIn() const;
    // Trusts the server's authority over HTTPS; the platform's default over HTTP.
    [[nodiscard]] QSslConfiguration clientConfiguration() const { return _tls; }

private:
    QTemporaryDir _directory;
    QSslConfiguration _tls = QSslConfiguration::defaultConfiguration();
    QProcess _process;
    QString _baseUrl;
    int _enableRequests = 0;
    QList<LoggedRequest> _requests;
};

} // namespace tervane::bench
