/*
 * Turns application state changes and window events into one pair of transitions, returning and
 * leaving. Both sources end in didChangeAppLifecycleState, where _inBackground folds repeated
 * reports of leaving into one. Leaving starts a flush coroutine that is counted in _running, and
 * backgroundWorkChanged announces each change of that count. finishBackgroundWork listens to the
 * same signal at quit, so it wakes when a flush ends or when its time limit passes.
 */
#include "app/shell/app_lifecycle_reactor.h"

#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <exception>

namespace tervane::app {

namespace {
const QString lifecycleLog = QStringLiteral("AppLifecycleReactor");

// A window of the program that the user can see: shown and not minimised.
bool anyWindowOnScreen()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        // The window states are a set of flags, so a window that is both maximised and minimised
        // still counts as minimised.
        return window->isVisible() && !(window->windowStates() & Qt::WindowMinimized);
    });
}
} // namespace

AppLifecycleState lifecycleStateOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    // Suspended shares the final return with values outside the enumeration, so an unknown state
    // counts as having left.
    case Qt::ApplicationSuspended:
        break;
    }
    return AppLifecycleState::paused;
}

AppLifecycleReactor::AppLifecycleReactor(Targets targets, shared::Clock *clock, QObject *parent)
    : QObject(parent)
    , _targets(std::move(targets))
    , _clock(clock)
{
}

AppLifecycleReactor::~AppLifecycleReactor() = default;

void AppLifecycleReactor::observe(QGuiApplication *application)
{
    // Connected to this object, so the observer ends when the main shell goes.
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { didChangeAppLifecycleState(lifecycleStateOf(state)); });
    application->installEventFilter(this);
    // The stores are torn down once the event loop has ended; the flush gets its time first.
    connect(application, &QCoreApplication::aboutToQuit, this, [this] {
        // The wait runs a nested event loop, so the flush and the limit's timer still make
        // progress while the quit signal is being handled.
        if (!QCoro::waitFor(finishBackgroundWork()))
            shared::Log::w(QStringLiteral("The traffic was not saved before quitting"), lifecycleLog);
    });
}

bool AppLifecycleReactor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::Show:
    case QEvent::WindowStateChange:
        // A filter on the application sees the events of its objects in general, so those that are
        // not windows are passed over here.
        if (watched->isWindowType())
            // Looked at once the window's own handling of the event has ended.
            QMetaObject::invokeMethod(this, &AppLifecycleReactor::windowsChanged, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AppLifecycleReactor::windowsChanged()
{
    if (anyWindowOnScreen()) {
        // The return is announced by the application turning active.
        _inBackground = false;
        return;
    }
    didChangeAppLifecycleState(AppLifecycleState::hidden);
}

void AppLifecycleReactor::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed:
        _inBackground = false;
        // A target may be left empty, and calling an empty std::function would throw, hence the
        // check before each call.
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
        // Leaving is one event, however many windows and states report it.
        if (_inBackground)
            break;
        _inBackground = true;
        startBackgroundWork();
        break;
    case AppLifecycleState::inactive:
        break;
    }
}

void AppLifecycleReactor::startBackgroundWork()
{
    // The task runs up to its first suspension as soon as it is created, so _running already
    // counts it when this returns. Without a target nothing is counted.
    if (_targets.proxyBackgrounded)
        shared::spawn(runBackgroundWork());
}

QCoro::Task<> AppLifecycleReactor::runBackgroundWork()
{
    QPointer<AppLifecycleReactor> self(this);
    ++_running;
    Q_EMIT backgroundWorkChanged();
    std::exception_ptr error;
    try {
        // The copy lives in the coroutine's frame, so the callable outlasts _targets if the
        // reactor is destroyed during the flush.
        const auto flush = _targets.proxyBackgrounded;
        co_await flush();
    } catch (...) {
        // Kept until the count has gone down: leaving at once would keep _running above zero, and
        // each later wait would last until its limit.
        error = std::current_exception();
    }
    if (self) {
        --self->_running;
        Q_EMIT self->backgroundWorkChanged();
    }
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<bool> AppLifecycleReactor::finishBackgroundWork(std::chrono::milliseconds limit)
{
    QPointer<AppLifecycleReactor> self(this);
    startBackgroundWork();
    if (_running == 0)
        co_return true;
    bool late = false;
    shared::SystemClock systemClock;
    shared::Clock &clock = _clock ? *_clock : systemClock;
    const auto deadline = clock.startTimer(limit, [self, &late] {
        late = true;
        if (self)
            Q_EMIT self->backgroundWorkChanged();
    });
    // The signal also fires when a flush starts, so the conditions are checked again after each
    // wake-up. With two flushes running, the first to end leaves _running at 1 and the wait goes
    // on; the second brings it to 0 and the answer is true. If the timer comes first, the answer
    // is false.
    while (self && self->_running > 0 && !late)
        co_await qCoro(self.data(), &AppLifecycleReactor::backgroundWorkChanged);
    co_return self && self->_running == 0;
}

} // namespace tervane::app

#include "moc_app_lifecycle_reactor.cpp"
