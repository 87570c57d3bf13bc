#pragma once

#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace tervane::app {

class DirectoryService;
class LocaleService;
class MainService;
class NavigationService;
class SessionService;

// The main shell's store: mirrors MainService's navigation state for the bars and frames, switches
// tabs, reloads the directory texts when the language changes, and starts the session's loads.
class MainStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
    Q_PROPERTY(QString routeOpenName READ routeOpenName NOTIFY routeOpenNameChanged)
    Q_PROPERTY(int indexNavBar READ indexNavBar NOTIFY indexNavBarChanged)
public:
    // The loads of a session start, each owned by its service: the proxies (guest mode or not), the
    // orders, the settings and billing's data. An empty slot loads nothing.
    struct SessionLoads {
        std::function<QCoro::Task<>(bool isGuest)> proxies;
        std::function<QCoro::Task<>()> orders;
        std::function<QCoro::Task<>()> settings;
        std::function<QCoro::Task<>()> billing;
    };

    MainStore(MainService *mainService, LocaleService *localeService, DirectoryService *directoryService,
              SessionService *sessionService, SessionLoads loads, NavigationService &navigation,
              QObject *parent = nullptr);
    ~MainStore() override;

    [[nodiscard]] bool isAuth() const { return _isAuth; }
    [[nodiscard]] QString routeOpenName() const { return _routeOpenName; }
    [[nodiscard]] int indexNavBar() const { return _indexNavBar; }

    // Selects the entry and goes to the path.
    Q_INVOKABLE void switchTab(int index, const QString &path);
    // Hands a link to the application that opens it (web, mail and Telegram links only); the
    // caller does not wait.
    Q_INVOKABLE void openExternalUrl(const QString &url);
    // The session start: resets the navigation, then a guest loads its proxies only; anyone else
    // loads proxies, orders, settings and billing together, each to its end.
    QCoro::Task<> init();
    void dispose();
    [[nodiscard]] QString toString() const;

Q_SIGNALS:
    void isAuthChanged();
    void routeOpenNameChanged();
    void indexNavBarChanged();

private:
    struct Mirror {
        bool isAuth = false;
        int indexNavBar = 0;
        QString routeOpenName;
        bool operator==(const Mirror &) const = default;
    };
    void apply(const Mirror &mirror);

    QPointer<MainService> _mainService;
    QPointer<LocaleService> _localeService;
    QPointer<DirectoryService> _directoryService;
    QPointer<SessionService> _sessionService;
    SessionLoads _loads;
    NavigationService &_navigation;
    bool _isAuth = false;
    QString _routeOpenName = QStringLiteral("/");
    int _indexNavBar = 0;
    shared::ReactionDisposer _mainDisposer;
    shared::ReactionDisposer _localeDisposer;
};

} // namespace tervane::app
