/*
 * Keeps a map of latencies by outbound tag, fed by the engine's reports, and runs tests that wait
 * for the map to fill. A test clears the proxy's old entries, asks the engine to measure, then
 * polls the map that the subscription writes to. The generation number and the disposed flag are
 * checked after waits, so a test that was stopped or overtaken writes nothing.
 */
#include "app/logic/proxy/proxy_latency_watch.h"

#include "app/logic/proxy/vpn_engine.h"
#include "shared/async/clock.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "vpn/singbox/singbox_config_builder.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace tervane::app {

using domain::ProxyModel;
using shared::TypeProxyEnum;
using namespace std::chrono_literals;

namespace {

const QString proxyLatencyWatchLog = QStringLiteral("ProxyStore");
constexpr auto latencyTestLimit = 15s;
constexpr auto latencyPollInterval = 200ms;

} // namespace

ProxyLatencyWatch::ProxyLatencyWatch(std::shared_ptr<VpnEngine> engine, std::shared_ptr<shared::Clock> clock,
                                     QObject *parent)
    : QObject(parent)
    , _engine(std::move(engine))
    , _clock(std::move(clock))
{
}

ProxyLatencyWatch::~ProxyLatencyWatch() = default;

std::optional<qint32> ProxyLatencyWatch::latencyMsFor(const ProxyModel &proxy, TypeProxyEnum protocol) const
{
    // The tag comes from the same builder that test uses for its awaited tags, so both name the
    // same entry. No value means not measured yet, while 0 is what a finished test stores for an
    // outbound without a result.
    const auto found = _latencies.constFind(SingboxConfigBuilder::outboundTag(proxy, protocol));
    if (found == _latencies.cend())
        return std::nullopt;
    return *found;
}

void ProxyLatencyWatch::listen()
{
    if (_subscription.isActive())
        return;
    _subscription = _engine->listenOutboundLatencies([this](const VpnEngine::LatencyMap &update) {
        if (_isDisposed)
            return;
        shared::Action action;
        // Reports are merged into a copy: tags missing from an update keep their last value, and
        // setLatencies can compare old with new and announce once.
        auto latencies = _latencies;
        for (auto it = update.cbegin(); it != update.cend(); ++it)
            latencies.insert(it.key(), it.value());
        setLatencies(std::move(latencies));
    });
}

QCoro::Task<> ProxyLatencyWatch::test(ProxyModel proxy)
{
    QPointer<ProxyLatencyWatch> self(this);
    if (_isTesting)
        co_return;
    const quint64 generation = ++_generation;
    QSet<QString> awaited;
    for (const TypeProxyEnum protocol : proxy.availableProtocols())
        awaited.insert(SingboxConfigBuilder::outboundTag(proxy, protocol));
    // Listening starts before the test is requested, so results that arrive while urlTest is still
    // running are not lost.
    listen();
    {
        shared::Action action;
        setTesting(true);
        auto latencies = _latencies;
        // Old results must go first, or the poll below would find every tag present and finish at
        // once with stale numbers.
        for (const QString &tag : awaited)
            latencies.remove(tag);
        setLatencies(std::move(latencies));
    }
    // Local copies keep the engine and the clock alive across the waits, even if the watch is
    // destroyed meanwhile.
    const auto engine = _engine;
    const auto clock = _clock;
    bool failed = false;
    try {
        co_await engine->urlTest(SingboxConfigBuilder::latencyGroupTag(proxy.countryId));
    } catch (const std::exception &error) {
        shared::Log::w(QStringLiteral("The latency test failed: %1").arg(QString::fromUtf8(error.what())),
                       proxyLatencyWatchLog);
        failed = true;
    }
    if (!self)
        co_return;
    if (!failed) {
        // The limit counts from the return of urlTest, not from the start of the test. A result
        // that lands 450 ms later is noticed at the poll near 600 ms. A failed request skips the
        // polling and goes straight to the zeros below.
        const shared::MonotonicTime deadline = clock->monotonicNow() + latencyTestLimit;
        while (!clock->hasPassed(deadline)) {
            // stop lowers the testing flag, so a new test may already be running when this one
            // wakes; the generation tells them apart.
            if (_isDisposed || generation != _generation)
                co_return;
            const bool complete = std::all_of(awaited.cbegin(), awaited.cend(),
                                              [this](const QString &tag) { return _latencies.contains(tag); });
            if (complete)
                break;
            co_await clock->sleep(latencyPollInterval);
            if (!self)
                co_return;
        }
    }
    if (_isDisposed || generation != _generation)
        co_return;
    shared::Action action;
    auto latencies = _latencies;
    for (const QString &tag : awaited) {
        // Only missing tags get 0. The subscription stays open, so a late report can still replace
        // it.
        if (!latencies.contains(tag))
            latencies.insert(tag, 0);
    }
    setLatencies(std::move(latencies));
    setTesting(false);
}

void ProxyLatencyWatch::stop()
{
    ++_generation;
    _subscription.cancel();
    shared::Action action;
    setTesting(false);
    setLatencies({});
}

void ProxyLatencyWatch::dispose()
{
    // Set before stop, so a report or a test that comes back later finds the watch already ended.
    _isDisposed = true;
    stop();
}

void ProxyLatencyWatch::setTesting(bool value)
{
    if (_isTesting == value)
        return;
    _isTesting = value;
    shared::notify(this, &ProxyLatencyWatch::isTestingChanged);
}

void ProxyLatencyWatch::setLatencies(QHash<QString, qint32> latencies)
{
    if (_latencies == latencies)
        return;
    _latencies = std::move(latencies);
    shared::notify(this, &ProxyLatencyWatch::latenciesChanged);
}

} // namespace tervane::app
