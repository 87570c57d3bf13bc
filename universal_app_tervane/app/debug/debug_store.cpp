/*
 * Puts the developer settings and the VPN core's log within reach of the views. Settings stay in
 * DebugService: getters read through to it, its change signals are passed on, and setters hand it
 * the new value. Log lines are kept here, filled by fetchLogs from the core that setVpnCore
 * supplied, either on a direct call or on each tick of the poll timer. Work that waits runs as a
 * coroutine and checks that the store still exists before touching it again.
 */
#include "app/debug/debug_store.h"

#include "app/logic/debug/debug_service.h"
#include "app/debug/native_log_source.h"
#include "app/logic/proxy/proxy_store.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"

#include <QPointer>

#include <exception>
#include <optional>

namespace tervane::app {

namespace {

// Surrounding blanks are dropped and the rest must be a whole decimal number: " 3128 " gives 3128,
// while "" and "80a" give nullopt, which updateMockData takes as "leave this port alone".
std::optional<qint64> portFrom(const QString &text)
{
    bool ok = false;
    const qint64 port = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return port;
}

} // namespace

DebugStore::DebugStore(DebugService *service, shared::Clock &clock, QObject *parent)
    : QObject(parent)
    , _service(service)
    , _clock(clock)
{
    // Signals are chained straight to signals, since the store keeps no copy of these values that
    // would need updating first.
    connect(service, &DebugService::isEnabledChanged, this, &DebugStore::isEnabledChanged);
    connect(service, &DebugService::isSingBoxLogsEnabledChanged, this, &DebugStore::isSingBoxLogsEnabledChanged);
    connect(service, &DebugService::useMockEndpointChanged, this, &DebugStore::useMockEndpointChanged);
    connect(service, &DebugService::mockIpChanged, this, &DebugStore::mockIpChanged);
    connect(service, &DebugService::mockPortHttpChanged, this, &DebugStore::mockPortHttpChanged);
    connect(service, &DebugService::mockPortSocks5Changed, this, &DebugStore::mockPortSocks5Changed);
    connect(service, &DebugService::mockUsernameChanged, this, &DebugStore::mockUsernameChanged);
    connect(service, &DebugService::mockPasswordChanged, this, &DebugStore::mockPasswordChanged);
}

DebugStore::~DebugStore() = default;

bool DebugStore::isEnabled() const
{
    // _service is a QPointer and turns null when the service is destroyed, so this getter and the
    // ones below fall back to false, 0 or an empty string.
    return _service && _service->isEnabled();
}

bool DebugStore::isSingBoxLogsEnabled() const
{
    return _service && _service->isSingBoxLogsEnabled();
}

bool DebugStore::useMockEndpoint() const
{
    return _service && _service->useMockEndpoint();
}

QString DebugStore::mockIp() const
{
    return _service ? _service->mockIp() : QString();
}

qint64 DebugStore::mockPortHttp() const
{
    return _service ? _service->mockPortHttp() : 0;
}

qint64 DebugStore::mockPortSocks5() const
{
    return _service ? _service->mockPortSocks5() : 0;
}

QString DebugStore::mockUsername() const
{
    return _service ? _service->mockUsername() : QString();
}

QString DebugStore::mockPassword() const
{
    return _service ? _service->mockPassword() : QString();
}

void DebugStore::setVpnCore(std::shared_ptr<NativeLogSource> core)
{
    _vpnCore = std::move(core);
}

void DebugStore::setVpnCoreFrom(ProxyStore *proxyStore)
{
    // A null store leaves the present core in place, whereas a store without a core removes it,
    // because nativeLogOf then returns null.
    if (proxyStore)
        setVpnCore(nativeLogOf(proxyStore->vpnCore()));
}

void DebugStore::updateIsEnabled(bool value)
{
    // Neither mockDataSaved nor mockDataNotSaved follows this write; those signals belong to the
    // calls that go through reportMockWrite.
    if (_service)
        shared::spawn(_service->updateIsEnabled(value));
}

void DebugStore::updateSingBoxLogsEnabled(bool value)
{
    if (_service)
        _service->updateSingBoxLogsEnabled(value);
}

void DebugStore::saveMockData(const QString &ip, const QString &password, const QString &portHttp,
                              const QString &portSocks5, const QString &username)
{
    if (!_service)
        return;
    // Designated initialisers must follow the order in which MockData declares its fields.
    shared::spawn(reportMockWrite(_service->updateMockData(DebugService::MockData{.ip = ip,
                                                                                  .password = password,
                                                                                  .portHttp = portFrom(portHttp),
                                                                                  .portSocks5 = portFrom(portSocks5),
                                                                                  .username = username}),
                                  true));
}

void DebugStore::resetMockToDefaults()
{
    if (_service)
        shared::spawn(reportMockWrite(_service->resetMockToDefaults(), false));
}

void DebugStore::toggleUseMock()
{
    // The new value is the opposite of what the service holds at the moment of the call.
    if (_service)
        shared::spawn(reportMockWrite(_service->updateUseMockEndpoint(!_service->useMockEndpoint()), false));
}

QCoro::Task<> DebugStore::reportMockWrite(QCoro::Task<> write, bool announceSaved)
{
    // The store may be destroyed while the write is pending. The coroutine frame outlives it, so
    // members and signals are reached only after this pointer has been checked.
    QPointer<DebugStore> self(this);
    bool written = false;
    try {
        co_await std::move(write);
        written = true;
    } catch (const std::exception &error) {
        shared::Log::e(QStringLiteral("The mock connection was not saved: %1").arg(QString::fromUtf8(error.what())),
                       QStringLiteral("DebugStore"));
    }
    if (!self)
        co_return;
    if (!written)
        Q_EMIT self->mockDataNotSaved();
    else if (announceSaved)
        Q_EMIT self->mockDataSaved();
}

void DebugStore::startLogPolling()
{
    // Taken before the reset, because isPolling only looks at the timer. A restart while polling
    // thus reads at once and begins a new interval without announcing a change.
    const bool wasPolling = isPolling();
    _pollTimer.reset();
    shared::spawn(fetchLogs());
    scheduleNextPoll();
    if (!wasPolling)
        Q_EMIT isPollingChanged();
}

void DebugStore::stopLogPolling()
{
    if (!_pollTimer)
        return;
    // Dropping the handle ends the ticks; a read already under way still finishes and replaces the
    // lines.
    _pollTimer.reset();
    Q_EMIT isPollingChanged();
}

void DebugStore::scheduleNextPoll()
{
    // The clock's timers fire once: each tick arms the next one.
    _pollTimer = _clock.startTimer(pollInterval, [this] {
        // The next tick is armed without waiting for this read, so reads start at about 0, 2000
        // and 4000 ms however long the core takes to answer.
        shared::spawn(fetchLogs());
        scheduleNextPoll();
    });
}

QCoro::Task<> DebugStore::fetchLogs()
{
    QPointer<DebugStore> self(this);
    // The local copy keeps the log source alive across the await, even if setVpnCore replaces it
    // meanwhile.
    const auto core = _vpnCore;
    if (!core)
        co_return;
    const QString text = co_await core->getNativeLog();
    if (!self)
        co_return;
    // "a\n\nb\n" splits into "a", "", "b", "" and leaves "a" and "b". A line made only of spaces
    // is not empty and stays.
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return line.isEmpty(); });
    self->setLogs(std::move(lines));
}

QCoro::Task<> DebugStore::clearLogsAsync()
{
    QPointer<DebugStore> self(this);
    // Without a core the lines on show are still emptied. If the core's clearing throws, they stay
    // as they were.
    if (const auto core = _vpnCore)
        co_await core->clearNativeLog();
    if (self)
        self->setLogs({});
}

void DebugStore::clearLogs()
{
    shared::spawn(clearLogsAsync());
}

void DebugStore::setLogs(QStringList lines)
{
    shared::Action action;
    // A poll that finds the same log ends here, so views bound to logs and logsText are not told
    // to refresh every two seconds.
    if (_logs == lines)
        return;
    _logs = std::move(lines);
    shared::notify(this, &DebugStore::logsChanged);
}

} // namespace tervane::app

#include "moc_debug_store.cpp"
