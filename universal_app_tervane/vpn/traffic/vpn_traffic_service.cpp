/*
 * Turns the core's cumulative download counter into per-key totals by adding differences between
 * successive readings. Readings arrive by two routes: the subscription made in initialize(),
 * handled by onReading(), and the on-demand polls of takeReading(). Both can reach
 * applySnapshot(), which moves the counting baseline and the in-memory checkpoint together, while
 * persistActive() writes a total and its checkpoint to storage. startTracking() runs initialize()
 * itself, so stored totals are loaded before a key becomes active. The object may be destroyed
 * while a coroutine is suspended, so members are touched after an await only once a QPointer check
 * has passed.
 */
#include "vpn/traffic/vpn_traffic_service.h"

#include "domain/usecases/traffic/clear_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_use_case.h"
#include "domain/usecases/traffic/save_proxy_traffic_use_case.h"
#include "shared/reactive/action.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/traffic/proxy_traffic_key.h"

#include <QPointer>

namespace tervane::app {

VpnTrafficService::VpnTrafficService(std::shared_ptr<domain::FetchProxyTrafficUseCase> fetchProxyTraffic,
    std::shared_ptr<domain::FetchProxyTrafficCheckpointUseCase> fetchCheckpoint,
    std::shared_ptr<domain::SaveProxyTrafficUseCase> saveProxyTraffic,
    std::shared_ptr<domain::ClearProxyTrafficCheckpointUseCase> clearCheckpoint, QObject *parent)
    : QObject(parent)
    , _fetchProxyTraffic(std::move(fetchProxyTraffic))
    , _fetchCheckpoint(std::move(fetchCheckpoint))
    , _saveProxyTraffic(std::move(saveProxyTraffic))
    , _clearCheckpoint(std::move(clearCheckpoint))
{
}

VpnTrafficService::~VpnTrafficService() = default;

// Copies the hash into a fresh map on each call, so a map obtained earlier does not follow later
// totals.
QVariantMap VpnTrafficService::downloaded() const
{
    QVariantMap map;
    for (auto it = _downloaded.cbegin(); it != _downloaded.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// ---- observables ----------------------------------------------------------------------------

void VpnTrafficService::setCurrentRate(qint64 rate)
{
    shared::Action action;
    if (_currentRate == rate)
        return;
    _currentRate = rate;
    shared::notify(this, &VpnTrafficService::currentRateChanged);
}

void VpnTrafficService::addDelta(const QString &key, qint64 delta)
{
    shared::Action action;
    // operator[] starts a missing key at 0, so the first delta of a new key needs no separate
    // insert.
    _downloaded[key] += delta;
    shared::notify(this, &VpnTrafficService::downloadedChanged);
}

void VpnTrafficService::applySnapshot(const QString &key, const VpnTrafficStats &reading)
{
    if (reading.isEmpty())
        return;
    const qint64 total = reading.totalDownloaded;
    // With _lastTotal at 1000, a reading of 1500 credits 500. A reading of 200 means the counter
    // restarted, so all 200 are credited instead of a negative difference.
    const qint64 delta = total < _lastTotal ? total : total - _lastTotal;
    if (delta > 0)
        addDelta(key, delta);
    // These three move together even when the delta is 0, so the next difference, a fallback
    // baseline and the next save all start from the same counter value.
    _lastTotal = total;
    _lastSeenTotal = total;
    _checkpoint = domain::ProxyTrafficCheckpointModel{.trafficKey = key, .singboxDownloadedBytes = total};
}

void VpnTrafficService::onReading(const VpnTrafficStats &reading)
{
    shared::Action action;
    setCurrentRate(reading.downlinkRate);
    // Without an active key nothing is credited, but the counter is still remembered as a possible
    // baseline for a later switch to a local key. After a session has ended even that stops, so
    // its late readings cannot replace the 0 set by stopTracking().
    if (_activeKey)
        applySnapshot(*_activeKey, reading);
    else if (!reading.isEmpty() && !_sessionEnded)
        _lastSeenTotal = reading.totalDownloaded;
}

qint64 VpnTrafficService::baselineFor(const QString &key) const
{
    if (_checkpoint && _checkpoint->trafficKey == key)
        return _checkpoint->singboxDownloadedBytes;
    return _lastSeenTotal;
}

void VpnTrafficService::track(const QString &key, qint64 total)
{
    _activeKey = key;
    _sessionEnded = false;
    _lastTotal = total;
    _checkpoint = domain::ProxyTrafficCheckpointModel{.trafficKey = key, .singboxDownloadedBytes = total};
}

// Only records the counter in _lastSeenTotal and credits nothing; callers decide what the reading
// means. It applies the same session guard as onReading(). A failed read throws to the caller.
QCoro::Task<VpnTrafficStats> VpnTrafficService::takeReading(std::shared_ptr<ProxyVpnCore> core)
{
    QPointer<VpnTrafficService> self(this);
    const VpnTrafficStats reading = co_await core->getTrafficStats();
    if (self && !reading.isEmpty() && (_activeKey || !_sessionEnded))
        _lastSeenTotal = reading.totalDownloaded;
    co_return reading;
}

// QCoro tasks start when they are created, so `step` is already under way when it arrives here;
// awaiting it makes sure it has finished before the core is polled. An exception from either await
// passes through, leaving the caller's switch of keys undone.
QCoro::Task<std::optional<VpnTrafficStats>> VpnTrafficService::readingAfter(QCoro::Task<> step,
                                                                            std::shared_ptr<ProxyVpnCore> core)
{
    QPointer<VpnTrafficService> self(this);
    co_await step;
    if (!self)
        co_return std::nullopt;
    VpnTrafficStats reading = co_await takeReading(core);
    if (!self)
        co_return std::nullopt;
    setCurrentRate(reading.downlinkRate);
    co_return reading;
}

// ---- loading and saving ---------------------------------------------------------------------

QCoro::Task<> VpnTrafficService::load()
{
    QPointer<VpnTrafficService> self(this);
    const auto rows = co_await _fetchProxyTraffic->execute();
    if (!self)
        co_return;
    {
        shared::Action action;
        for (const auto &row : rows) {
            if (ProxyTrafficKey::isLocal(row.trafficKey))
                _downloaded.insert(row.trafficKey, row.downloadedBytes);
        }
        shared::notify(this, &VpnTrafficService::downloadedChanged);
    }
    const auto stored = co_await _fetchCheckpoint->execute();
    if (!self)
        co_return;
    if (stored && ProxyTrafficKey::isLocal(stored->trafficKey)) {
        _checkpoint = stored;
    } else if (stored) {
        co_await _clearCheckpoint->execute();
        if (!self)
            co_return;
    }
    // Set last, so a load that throws leaves it false and the next initialize() tries again.
    _loaded = true;
}

QCoro::Task<> VpnTrafficService::persistActive()
{
    if (!_activeKey || !_checkpoint)
        co_return;
    // Row and checkpoint are copied with no suspension between them, so they describe the same
    // moment. Readings that arrive during the save change the members but not this pair.
    const domain::ProxyTrafficModel row{.trafficKey = *_activeKey, .downloadedBytes = downloadedBytes(*_activeKey)};
    const domain::ProxyTrafficCheckpointModel checkpoint = *_checkpoint;
    co_await _saveProxyTraffic->execute(checkpoint, row);
}

// The in-memory state is cleared before the await, so readings arriving while the stored
// checkpoint is being removed are no longer credited. _lastSeenTotal is left alone because a later
// switch may measure from it.
QCoro::Task<> VpnTrafficService::untrack()
{
    QPointer<VpnTrafficService> self(this);
    _activeKey.reset();
    _lastTotal = 0;
    _checkpoint.reset();
    co_await _clearCheckpoint->execute();
}

// ---- operations -----------------------------------------------------------------------------

QCoro::Task<> VpnTrafficService::initialize(std::shared_ptr<ProxyVpnCore> core)
{
    QPointer<VpnTrafficService> self(this);
    if (!_loaded) {
        // Callers that arrive while a load runs wait for that one.
        if (_loading) {
            // The local copy keeps the shared result alive, since the loading call resets _loading
            // before it settles the result.
            const auto loading = _loading;
            co_await loading->wait();
        } else {
            const auto loading = Loading::create();
            _loading = loading;
            std::exception_ptr failure;
            try {
                co_await load();
            } catch (...) {
                failure = std::current_exception();
            }
            if (self)
                _loading.reset();
            if (failure)
                loading->fail(failure);
            else
                loading->set({});
            if (failure)
                std::rethrow_exception(failure);
        }
        if (!self)
            co_return;
    }
    co_await core->initialize();
    // Checked after the await because another caller may have subscribed meanwhile; a second
    // subscription would deliver the same readings twice.
    if (!self || _subscription.isActive())
        co_return;
    // The core client's traffic stream carries no errors (its loop reopens by itself), so every
    // event is a reading.
    _subscription = core->listenTrafficStats([self](const VpnTrafficStats &reading) {
        if (self)
            self->onReading(reading);
    });
}

QCoro::Task<> VpnTrafficService::startTracking(QString key, std::shared_ptr<ProxyVpnCore> core)
{
    const std::optional<VpnTrafficStats> reading = co_await readingAfter(initialize(core), core);
    if (!reading)
        co_return;
    if (!ProxyTrafficKey::isLocal(key)) {
        // Lets readings update _lastSeenTotal again while a non-local key is connected, which
        // gives switchProxy() a baseline.
        _sessionEnded = false;
        co_await untrack();
        co_return;
    }
    // The core may not have reported the new session yet: a still reading at the total the last
    // session ended with is that session's, and the new one counts from zero.
    if (_sessionEnded && !reading->isEmpty() && reading->downlinkRate == 0
        && reading->totalDownloaded == _endedSessionTotal) {
        track(key, baselineFor(key));
        co_return;
    }
    if (reading->isEmpty()) {
        // No reading yet: measure from where this key's counting last stood.
        track(key, baselineFor(key));
        co_return;
    }
    const qint64 total = reading->totalDownloaded;
    // With a checkpoint of 5000 for this key and a reading of 5600, the 600 counted meanwhile are
    // credited. With another key's checkpoint, or none, nothing is credited and counting begins at
    // the current total.
    if (_checkpoint && _checkpoint->trafficKey == key) {
        const qint64 since = _checkpoint->singboxDownloadedBytes;
        const qint64 delta = total < since ? total : total - since;
        if (delta > 0)
            addDelta(key, delta);
    }
    track(key, total);
}

QCoro::Task<> VpnTrafficService::switchProxy(QString key, std::shared_ptr<ProxyVpnCore> core)
{
    const std::optional<VpnTrafficStats> reading = co_await readingAfter(flush(core), core);
    if (!reading)
        co_return;
    if (!ProxyTrafficKey::isLocal(key)) {
        co_await untrack();
        co_return;
    }
    track(key, reading->isEmpty() ? _lastSeenTotal : reading->totalDownloaded);
    // Replaces the previous key's checkpoint in storage at once. Otherwise a restart would find a
    // checkpoint for the wrong key and could not credit the new key's traffic.
    co_await persistActive();
}

QCoro::Task<> VpnTrafficService::stopTracking(std::shared_ptr<ProxyVpnCore> core)
{
    QPointer<VpnTrafficService> self(this);
    // Counting ends even when the last save fails; that failure still reaches the caller.
    std::exception_ptr failure;
    try {
        co_await flush(core);
    } catch (...) {
        // The exception is kept rather than handled here because C++ forbids co_await inside a
        // catch block, and untrack() still has to be awaited.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setCurrentRate(0);
    // The next session counts from its own start: the core's counter begins again with it, and
    // the readings still arriving from the session that ended are no baseline for it.
    _endedSessionTotal = _lastTotal;
    _lastSeenTotal = 0;
    _sessionEnded = true;
    co_await untrack();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> VpnTrafficService::flush(std::shared_ptr<ProxyVpnCore> core)
{
    QPointer<VpnTrafficService> self(this);
    if (!_activeKey)
        co_return;
    // What is counted is saved even when the core cannot be read now.
    try {
        const VpnTrafficStats reading = co_await takeReading(core);
        // The key is checked again because tracking may have ended while the core was being read.
        if (self && _activeKey)
            applySnapshot(*_activeKey, reading);
    } catch (...) {
    }
    if (!self)
        co_return;
    co_await persistActive();
}

// Unlike stopTracking(), this leaves the active key and the stored checkpoint in place, so the
// next run can credit what the core counts in between.
QCoro::Task<> VpnTrafficService::dispose(std::shared_ptr<ProxyVpnCore> core)
{
    QPointer<VpnTrafficService> self(this);
    co_await flush(core);
    if (self)
        _subscription.cancel();
}

} // namespace tervane::app

#include "moc_vpn_traffic_service.cpp"
