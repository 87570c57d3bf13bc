#pragma once

#include "app/navigation/overlay_model.h"
#include "app/navigation/snack_bar_queue.h"
#include "router/router.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>

#include <functional>

class QQmlComponent;

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

// Navigation and messages for code that holds no view: the router's operations, snack bars one
// at a time, bottom sheets and alert dialogs over the whole window. The program's start makes the
// one instance and hands it on; tests make their own.
class NavigationService : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::app::Router *router READ router NOTIFY routerChanged)
    Q_PROPERTY(tervane::app::SnackBarQueue *snackBars READ snackBars CONSTANT)
    Q_PROPERTY(tervane::app::OverlayModel *overlays READ overlays CONSTANT)
public:
    explicit NavigationService(shared::Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] Router *router() const { return _router; }
    // Assigned once by the start-up sequence, before the root view exists.
    void setRouter(Router *router);
    // The root view says whether it is there to show snack bars.
    void setRootViewAttached(bool attached) { _rootViewAttached = attached; }
    [[nodiscard]] bool isRootViewAttached() const { return _rootViewAttached; }

    Q_INVOKABLE void go(const QString &path);
    Q_INVOKABLE void push(const QString &path, const QVariant &extra = {});
    // Pushes the location of the page that asks (contextLocation) followed by the path, with every
    // occurrence of the prefix removed.
    Q_INVOKABLE void pushNested(const QString &contextLocation, const QString &path, const QString &prefix,
                                const QVariant &extra = {});
    [[nodiscard]] static QString nestedLocation(const QString &contextLocation, const QString &path,
                                                const QString &prefix);
    Q_INVOKABLE void pushReplacement(const QString &path);
    // Closes the newest sheet or dialog, else pops the router's top page.
    Q_INVOKABLE void pop();

    Q_INVOKABLE void showSnackBar(const QString &text, int durationInSeconds = 3,
                                  tervane::app::snack_bar::SnackBarType type = tervane::app::snack_bar::SnackBarType::normal);
    // An error the request handler has chosen to show now: it replaces an older error still up
    // instead of waiting for it to go.
    void showErrorSnackBarNow(const QString &text, int durationInSeconds);
    // Opens a modal bottom sheet; the callback runs when it closes, however that happens.
    int showBottomSheet(OverlayContent content, std::function<void()> callback = {});
    Q_INVOKABLE int showBottomSheet(QQmlComponent *component, const QVariantMap &properties = {},
                                    const QJSValue &callback = {});
    // Shows a dialog over the whole window; completes when it is closed.
    QCoro::Task<> showAlertDialog(OverlayContent content, bool barrierDismissible = true);
    Q_INVOKABLE int showAlertDialog(QQmlComponent *component, const QVariantMap &properties = {},
                                    bool barrierDismissible = true);

    [[nodiscard]] SnackBarQueue *snackBars() { return &_snackBars; }
    [[nodiscard]] OverlayModel *overlays() { return &_overlays; }

    // The session ended: every sheet and dialog over the window closes, and so do those of views
    // that keep their own (the side panel), which follow sessionScreensClosed.
    void closeSessionScreens();

Q_SIGNALS:
    void routerChanged();
    void sessionScreensClosed();

private:
    [[nodiscard]] Router &requireRouter() const;
    // Whether a snack bar can be seen (the root view is there); logs when it cannot.
    [[nodiscard]] bool canShowSnackBar() const;

    QPointer<Router> _router;
    SnackBarQueue _snackBars;
    OverlayModel _overlays;
    bool _rootViewAttached = false;
};

} // namespace tervane::app
