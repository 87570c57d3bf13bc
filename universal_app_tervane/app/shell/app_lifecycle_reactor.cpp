#include "app/shell/app_lifecycle_reactor.h"

namespace tervane::app {

AppLifecycleState lifecycleStateOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
        break;
    }
    return AppLifecycleState::paused;
}

AppLifecycleReactor::AppLifecycleReactor(Targets targets, QObject *parent)
    : QObject(parent)
    , _targets(std::move(targets))
{
}

void AppLifecycleReactor::observe(QGuiApplication *application)
{
    // Connected to this object, so the observer ends when the main shell goes.
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { didChangeAppLifecycleState(lifecycleStateOf(state)); });
}

void AppLifecycleReactor::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed:
        if (_targets.proxyResumed)
            _targets.proxyResumed();
        if (_targets.syncNotificationPermission)
            _targets.syncNotificationPermission();
        if (_targets.billingResumed)
            _targets.billingResumed();
        break;
    case AppLifecycleState::paused:
    case AppLifecycleState::detached:
    case AppLifecycleState::hidden:
        if (_targets.proxyBackgrounded)
            _targets.proxyBackgrounded();
        break;
    case AppLifecycleState::inactive:
        break;
    }
}

} // namespace tervane::app
