#pragma once

#include "testing/fake_proxies/loopback_proxy.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <chrono>
#include <optional>

namespace tervane::testing {

// A SOCKS5 proxy (RFC 1928, user name and password per RFC 1929) on a free loopback port that
// opens CONNECT tunnels to loopback targets. Its replies are scripted through options, and it
// keeps a journal of what clients sent.
class FakeSocks5Proxy final : public LoopbackProxy {
    Q_OBJECT
public:
    enum class Stage { none, greeting, authentication, connect };

    struct Options {
        // With credentials the proxy accepts only method 2 and checks them; without, method 0.
        std::optional<std::pair<QString, QString>> credentials;
        // Answers every greeting with this method instead of choosing one.
        std::optional<quint8> forcedMethod;
        // The reply code of CONNECT (0 succeeded, 5 connection refused, ...).
        quint8 connectReply = 0x00;
        // The CONNECT reply carries an address type that does not exist.
        bool malformedConnectReply = false;
        // From this stage on the proxy reads but never answers.
        Stage silentFrom = Stage::none;
        // Every reply waits this long on the injected clock.
        std::chrono::milliseconds replyDelay{0};
        Throttle throttle;
    };

    struct AuthAttempt {
        QByteArray username;
        QByteArray password;
    };

    explicit FakeSocks5Proxy(shared::Clock &clock, QObject *parent = nullptr);
    ~FakeSocks5Proxy() override;

    Options options;

    // Journal, beside the connections and tunnels.
    // The methods each greeting offered.
    [[nodiscard]] const QList<QByteArray> &greetings() const { return _greetings; }
    [[nodiscard]] const QList<AuthAttempt> &authAttempts() const { return _authAttempts; }
    // "host:port" of each CONNECT request.
    [[nodiscard]] const QList<QByteArray> &connectTargets() const { return _connectTargets; }

private:
    class Session;
    friend class Session;

    QList<QByteArray> _greetings;
    QList<AuthAttempt> _authAttempts;
    QList<QByteArray> _connectTargets;
};

} // namespace tervane::testing
