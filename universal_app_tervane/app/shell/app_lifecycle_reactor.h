#pragma once

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QObject>

#include <chrono>
#include <functional>

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

// The application's lifecycle as the toolkit reports it.
enum class AppLifecycleState { resumed, inactive, paused, detached, hidden };

[[nodiscard]] AppLifecycleState lifecycleStateOf(Qt::ApplicationState state);

// Reacts to the application returning to the foreground or leaving it, while the main shell is
// shown: on return the VPN state, the notification permission and the balance after a payment are
// read again; on leaving, the traffic accounting is saved (the background work). Everything starts
// without waiting.
//
// Desktop window systems never report the application hidden or suspended: a window minimised or
// hidden, with no other window of the program left on screen, counts as leaving too. When the
// program quits, the background work gets a bounded time to end before the stores go.
class AppLifecycleReactor : public QObject {
    Q_OBJECT
public:
    struct Targets {
        std::function<void()> proxyResumed;               // ProxyStore.onAppResumed
        std::function<void()> syncNotificationPermission; // SettingsStore.syncNotificationPermission
        std::function<void()> billingResumed;             // BillingHook.onAppResumed
        std::function<QCoro::Task<>()> proxyBackgrounded; // ProxyStore.onAppBackgrounded, the flush
    };

    static constexpr std::chrono::milliseconds quitLimit{3000};

    // The clock bounds the wait at quit; without one the system clock does.
    explicit AppLifecycleReactor(Targets targets, shared::Clock *clock = nullptr, QObject *parent = nullptr);
    ~AppLifecycleReactor() override;

    // Follows the application's state, its windows and its quitting from now on.
    void observe(QGuiApplication *application);
    void didChangeAppLifecycleState(AppLifecycleState state);
    // The windows changed: when none is on screen any more the application has left.
    void windowsChanged();

    // Starts a last flush and waits until every flush has ended or the limit has passed; true
    // when they all ended. Quitting runs it before the stores are torn down.
    QCoro::Task<bool> finishBackgroundWork(std::chrono::milliseconds limit = quitLimit);
    [[nodiscard]] int runningBackgroundWork() const { return _running; }

Q_SIGNALS:
    void backgroundWorkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startBackgroundWork();
    QCoro::Task<> runBackgroundWork();

    Targets _targets;
    shared::Clock *_clock = nullptr;
    bool _inBackground = false;
    int _running = 0;
};

} // namespace tervane::app
