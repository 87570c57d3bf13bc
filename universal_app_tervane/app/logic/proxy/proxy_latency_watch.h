#pragma once

#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"
#include "tessel_singbox_client/platform/event_stream.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tervane::shared {
class Clock;
} // namespace tervane::shared

namespace tervane::app {

class VpnEngine;

// The measured latencies of the running core's outbounds, by outbound tag: the core's reports
// while the watch listens, and a test of a purchased proxy's outbounds that waits for each of
// them (at most 15 s; one without a result then reads 0).
class ProxyLatencyWatch : public QObject {
    Q_OBJECT
public:
    ProxyLatencyWatch(std::shared_ptr<VpnEngine> engine, std::shared_ptr<shared::Clock> clock,
                      QObject *parent = nullptr);
    ~ProxyLatencyWatch() override;

    [[nodiscard]] const QHash<QString, qint32> &latencies() const { return _latencies; }
    [[nodiscard]] bool isTesting() const { return _isTesting; }
    // The latency of the proxy's outbound for the protocol; none before a result.
    [[nodiscard]] std::optional<qint32> latencyMsFor(const domain::ProxyModel &proxy,
                                                     shared::TypeProxyEnum protocol) const;

    // Follows the core's latency reports; a second call keeps the one subscription.
    void listen();
    // Tests the outbounds of every protocol the proxy offers; a test while one runs does nothing.
    QCoro::Task<> test(domain::ProxyModel proxy);
    // Stops listening and forgets every result; a test on its way shows nothing more.
    void stop();
    // Ends the watch: nothing it was doing shows anything more.
    void dispose();

Q_SIGNALS:
    void latenciesChanged();
    void isTestingChanged();

private:
    void setTesting(bool value);
    void setLatencies(QHash<QString, qint32> latencies);

    std::shared_ptr<VpnEngine> _engine;
    std::shared_ptr<shared::Clock> _clock;
    QHash<QString, qint32> _latencies;
    bool _isTesting = false;
    bool _isDisposed = false;
    // Moved on by each test and each stop: a test whose generation passed shows nothing.
    quint64 _generation = 0;
    tessel::singbox::StreamSubscription _subscription;
};

} // namespace tervane::app
