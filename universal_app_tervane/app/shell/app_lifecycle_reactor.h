#pragma once

#include <QGuiApplication>
#include <QObject>

#include <functional>

namespace tervane::app {

// The application's lifecycle as the toolkit reports it.
enum class AppLifecycleState { resumed, inactive, paused, detached, hidden };

[[nodiscard]] AppLifecycleState lifecycleStateOf(Qt::ApplicationState state);

// Reacts to the application returning to the foreground or leaving it, while the main shell is
// shown: on return the VPN state, the notification permission and the balance after a payment are
// read again; on leaving, the traffic accounting is saved. Everything starts without waiting.
class AppLifecycleReactor : public QObject {
    Q_OBJECT
public:
    struct Targets {
        std::function<void()> proxyResumed;            // ProxyStore.onAppResumed
        std::function<void()> syncNotificationPermission; // SettingsStore.syncNotificationPermission
        std::function<void()> billingResumed;          // BillingHook.onAppResumed
        std::function<void()> proxyBackgrounded;       // ProxyStore.onAppBackgrounded
    };

    explicit AppLifecycleReactor(Targets targets, QObject *parent = nullptr);

    // Follows the application's state changes from now on.
    void observe(QGuiApplication *application);
    void didChangeAppLifecycleState(AppLifecycleState state);

private:
    Targets _targets;
};

} // namespace tervane::app
