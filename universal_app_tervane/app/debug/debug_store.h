#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace tervane::shared {
class Clock;
class TimerHandle;
} // namespace tervane::shared

namespace tervane::app {

class DebugService;
class NativeLogSource;
class ProxyStore;

// What the developer screens read and do: the developer settings of DebugService and the VPN
// core's own log, polled while the log sheet is open. One for the whole program, made with the
// root view; the developer view hands in the core of the current main shell.
class DebugStore : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/logic/proxy/proxy_store.h")
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool isSingBoxLogsEnabled READ isSingBoxLogsEnabled NOTIFY isSingBoxLogsEnabledChanged)
    Q_PROPERTY(bool useMockEndpoint READ useMockEndpoint NOTIFY useMockEndpointChanged)
    Q_PROPERTY(QString mockIp READ mockIp NOTIFY mockIpChanged)
    Q_PROPERTY(qint64 mockPortHttp READ mockPortHttp NOTIFY mockPortHttpChanged)
    Q_PROPERTY(qint64 mockPortSocks5 READ mockPortSocks5 NOTIFY mockPortSocks5Changed)
    Q_PROPERTY(QString mockUsername READ mockUsername NOTIFY mockUsernameChanged)
    Q_PROPERTY(QString mockPassword READ mockPassword NOTIFY mockPasswordChanged)
    Q_PROPERTY(QStringList logs READ logs NOTIFY logsChanged)
    Q_PROPERTY(QString logsText READ logsText NOTIFY logsChanged)
    Q_PROPERTY(bool isPolling READ isPolling NOTIFY isPollingChanged)
public:
    // The log is read again this often while polling.
    static constexpr std::chrono::milliseconds pollInterval{2000};

    DebugStore(DebugService *service, shared::Clock &clock, QObject *parent = nullptr);
    ~DebugStore() override;

    [[nodiscard]] bool isEnabled() const;
    [[nodiscard]] bool isSingBoxLogsEnabled() const;
    [[nodiscard]] bool useMockEndpoint() const;
    [[nodiscard]] QString mockIp() const;
    [[nodiscard]] qint64 mockPortHttp() const;
    [[nodiscard]] qint64 mockPortSocks5() const;
    [[nodiscard]] QString mockUsername() const;
    [[nodiscard]] QString mockPassword() const;
    [[nodiscard]] const QStringList &logs() const { return _logs; }
    [[nodiscard]] QString logsText() const { return _logs.join(QLatin1Char('\n')); }
    [[nodiscard]] bool isPolling() const { return _pollTimer != nullptr; }
    // Whether a core's log is there to read: the developer view hands the core over once it has it.
    [[nodiscard]] bool hasVpnCore() const { return _vpnCore != nullptr; }

    // The core whose log is read; the developer view sets it from the main shell's proxy store.
    void setVpnCore(std::shared_ptr<NativeLogSource> core);
    Q_INVOKABLE void setVpnCoreFrom(tervane::app::ProxyStore *proxyStore);

    Q_INVOKABLE void updateIsEnabled(bool value);
    Q_INVOKABLE void updateSingBoxLogsEnabled(bool value);
    // An empty or unreadable port keeps the current one. mockDataSaved follows once the values
    // are written, mockDataNotSaved when the write failed (also for the reset and the switch).
    Q_INVOKABLE void saveMockData(const QString &ip, const QString &password, const QString &portHttp,
                                  const QString &portSocks5, const QString &username);
    Q_INVOKABLE void resetMockToDefaults();
    Q_INVOKABLE void toggleUseMock();

    // Reads the log at once and then every pollInterval until stopped; one polling at a time.
    Q_INVOKABLE void startLogPolling();
    Q_INVOKABLE void stopLogPolling();
    // Replaces the lines with the core's log, blank lines left out; nothing without a core.
    QCoro::Task<> fetchLogs();
    // The view's call starts the clearing without waiting; C++ that needs the outcome awaits
    // clearLogsAsync.
    Q_INVOKABLE void clearLogs();
    QCoro::Task<> clearLogsAsync();

Q_SIGNALS:
    void mockDataSaved();
    void mockDataNotSaved();
    void isEnabledChanged();
    void isSingBoxLogsEnabledChanged();
    void useMockEndpointChanged();
    void mockIpChanged();
    void mockPortHttpChanged();
    void mockPortSocks5Changed();
    void mockUsernameChanged();
    void mockPasswordChanged();
    void logsChanged();
    void isPollingChanged();

private:
    // Awaits a write of the mock settings and says how it went.
    QCoro::Task<> reportMockWrite(QCoro::Task<> write, bool announceSaved);
    void setLogs(QStringList lines);
    void scheduleNextPoll();

    QPointer<DebugService> _service;
    shared::Clock &_clock;
    std::shared_ptr<NativeLogSource> _vpnCore;
    QStringList _logs;
    std::unique_ptr<shared::TimerHandle> _pollTimer;
};

} // namespace tervane::app
