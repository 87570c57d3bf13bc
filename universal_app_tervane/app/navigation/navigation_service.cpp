/*
 * Sends navigation requests to three places: page operations go to the router, snack bars to a
 * queue, sheets and dialogs to an overlay model. Page operations need setRouter first, while
 * overlays open without a router. pop joins the two and takes an open overlay before a page. The
 * awaitable showAlertDialog is the one opener that suspends its caller, on a OneShot that the
 * overlay's callback fires.
 */
#include "app/navigation/navigation_service.h"

#include "app/navigation/one_shot.h"
#include "router/router.h"
#include "shared/async/clock.h"
#include "shared/logging/log.h"

#include <QQmlComponent>

#include <stdexcept>

namespace tervane::app {

NavigationService::NavigationService(shared::Clock &clock, QObject *parent)
    : QObject(parent)
    , _snackBars(clock)
{
}

void NavigationService::setRouter(Router *router)
{
    if (_router == router)
        return;
    _router = router;
    Q_EMIT routerChanged();
}

Router &NavigationService::requireRouter() const
{
    // The router is held by a QPointer, so this also throws once the router has been destroyed,
    // not only before it is assigned.
    if (!_router)
        throw std::logic_error("NavigationService used before the router was assigned");
    return *_router;
}

void NavigationService::go(const QString &path)
{
    requireRouter().go(path);
}

void NavigationService::push(const QString &path, const QVariant &extra)
{
    requireRouter().push(path, extra);
}

QString NavigationService::nestedLocation(const QString &contextLocation, const QString &path, const QString &prefix)
{
    QString location = contextLocation + path;
    // Matches are removed wherever they stand, not just at the front: "/a/x" and "/a/y" with the
    // prefix "/a" give "/x/y".
    if (!prefix.isEmpty())
        location.remove(prefix);
    return location;
}

void NavigationService::pushNested(const QString &contextLocation, const QString &path, const QString &prefix,
                                   const QVariant &extra)
{
    push(nestedLocation(contextLocation, path, prefix), extra);
}

void NavigationService::pushReplacement(const QString &path)
{
    requireRouter().pushReplacement(path);
}

void NavigationService::pop()
{
    // An overlay closed this way hands its opener an invalid QVariant. The router is not touched
    // then, so this branch works even with none assigned.
    if (_overlays.closeTop())
        return;
    requireRouter().pop();
}

void NavigationService::closeSessionScreens()
{
    // The overlays' callbacks run inside this call, and tasks awaiting a dialog resume in it, all
    // before the signal goes out.
    _overlays.clear();
    Q_EMIT sessionScreensClosed();
}

bool NavigationService::canShowSnackBar() const
{
    if (!_rootViewAttached)
        shared::Log::d(QStringLiteral("Ошибка: не удалось получить контекст для Snackbar."));
    return _rootViewAttached;
}

void NavigationService::showSnackBar(const QString &text, int durationInSeconds, SnackBarType type)
{
    // Without an attached root view the message is dropped, not kept for later.
    if (canShowSnackBar())
        _snackBars.show(text, durationInSeconds, type);
}

void NavigationService::showErrorSnackBarNow(const QString &text, int durationInSeconds)
{
    if (canShowSnackBar())
        _snackBars.showSuperseding(text, durationInSeconds, SnackBarType::error);
}

int NavigationService::showBottomSheet(OverlayContent content, std::function<void()> callback)
{
    OverlayModel::Options options;
    options.kind = OverlayModel::Kind::bottomSheet;
    return _overlays.open(std::move(content), options, [callback = std::move(callback)](const QVariant &) {
        // The callback may be left out, and calling an empty std::function would throw.
        if (callback)
            callback();
    });
}

int NavigationService::showBottomSheet(QQmlComponent *component, const QVariantMap &properties,
                                       const QJSValue &callback)
{
    OverlayContent content;
    content.component = component;
    content.properties = properties;
    return showBottomSheet(std::move(content), [callback]() mutable {
        // An omitted callback is an undefined QJSValue, which is not callable, so the close then
        // runs nothing.
        if (callback.isCallable())
            callback.call();
    });
}

QCoro::Task<> NavigationService::showAlertDialog(OverlayContent content, bool barrierDismissible)
{
    // A dialog dropped unanswered with the overlays (the navigation ends) counts as dismissed:
    // otherwise this task would wait for ever, and its frame and the value it awaits keep each
    // other alive. Only the overlay's callback may own the guard; a copy in this frame would keep
    // it from ever being dropped.
    struct DismissWhenDropped {
        std::shared_ptr<OneShot> shot;
        // After a normal close the shot has already fired and this second fire does nothing. It
        // matters only when the callback is destroyed without having run.
        ~DismissWhenDropped() { shot->fire(); }
    };
    auto closed = std::make_shared<OneShot>();
    OverlayModel::Options options;
    options.kind = OverlayModel::Kind::dialog;
    options.barrierDismissible = barrierDismissible;
    // std::function copies its callable, so the guard sits in a shared_ptr: the copies share it,
    // and it fires only when the last one goes.
    _overlays.open(std::move(content), options,
                   [closed, dropped = std::make_shared<DismissWhenDropped>(closed)](const QVariant &result) {
                       closed->fire(result);
                   });
    // If the dialog has already closed by now, the shot has fired and the task goes on without
    // suspending. The result is not passed to the caller.
    co_await *closed;
}

int NavigationService::showAlertDialog(QQmlComponent *component, const QVariantMap &properties,
                                       bool barrierDismissible)
{
    OverlayContent content;
    content.component = component;
    content.properties = properties;
    OverlayModel::Options options;
    options.kind = OverlayModel::Kind::dialog;
    options.barrierDismissible = barrierDismissible;
    // No callback is given, so the id returned is the caller's only hold on this dialog.
    return _overlays.open(std::move(content), options);
}

} // namespace tervane::app

#include "moc_navigation_service.cpp"
