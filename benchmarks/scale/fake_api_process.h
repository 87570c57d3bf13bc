#pragma once

#include <QProcess>
#include <QString>

#include <optional>

namespace tervane::bench {

// The development fake web API as its own process, so that its work is not counted as the
// client's: the sample account with `proxies` generated proxies.
class FakeApiProcess {
public:
    explicit FakeApiProcess(int proxies);
    ~FakeApiProcess();
    FakeApiProcess(const FakeApiProcess &) = delete;
    FakeApiProcess &operator=(const FakeApiProcess &) = delete;

    // Empty when the server did not start.
    [[nodiscard]] QString baseUrl() const { return _baseUrl; }
    [[nodiscard]] qint64 pid() const { return _process.processId(); }
    // Enable-protocol requests answered so far, from the server's request log.
    [[nodiscard]] int enableRequests() const { return _enableRequests; }

    struct Tokens {
        QString access;
        QString refresh;
    };
    // Signs the sample account in, as the sign-in screen would.
    [[nodiscard]] std::optional<Tokens> signIn() const;

private:
    QProcess _process;
    QString _baseUrl;
    int _enableRequests = 0;
};

} // namespace tervane::bench
