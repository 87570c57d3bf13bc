#pragma once

#include "testing/fake_proxies/loopback_proxy.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <chrono>
#include <optional>

namespace tervane::testing {

// An HTTP proxy on a free loopback port that opens tunnels with CONNECT to loopback targets
// ("localhost" or a loopback address); other methods get 501. Its behaviour is scripted through
// options, and it keeps a journal of what clients sent.
class FakeHttpProxy final : public LoopbackProxy {
    Q_OBJECT
public:
    enum class Behaviour {
        normal,
        // Accepts connections and never answers.
        silent,
        // Answers the CONNECT with bytes that are not an HTTP response.
        malformedReply,
    };

    struct Options {
        Behaviour behaviour = Behaviour::normal;
        // Basic credentials the proxy demands; a request without them (or with others) gets 407.
        std::optional<std::pair<QString, QString>> credentials;
        // Every answer waits this long on the injected clock.
        std::chrono::milliseconds answerDelay{0};
        // "Via" headers added to the proxy's own refusals (407, 502).
        QList<QByteArray> via;
        // A first byte that cannot start an HTTP request gets 400 at once, as strict proxies do.
        bool rejectGarbage = false;
        Throttle throttle;
    };

    struct ConnectRequest {
        QByteArray target;
        QByteArray proxyAuthorization;
        int answeredStatus = 0;
    };

    explicit FakeHttpProxy(shared::Clock &clock, QObject *parent = nullptr);
    ~FakeHttpProxy() override;

    Options options;

    // Journal, beside the connections and tunnels.
    [[nodiscard]] const QList<ConnectRequest> &connectRequests() const { return _connectRequests; }

private:
    class Session;
    friend class Session;

    QList<ConnectRequest> _connectRequests;
};

} // namespace tervane::testing
