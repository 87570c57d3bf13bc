#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace tervane::domain {
class FetchIsAuthUseCase;
} // namespace tervane::domain

namespace tervane::app {

// The navigation state of the main shell (the selected entry and the route kept with it), whether
// an access token is stored and the hand-off of links to the browser. One per process.
class MainService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
    Q_PROPERTY(int indexNavBar READ indexNavBar NOTIFY indexNavBarChanged)
    Q_PROPERTY(QString routeOpenName READ routeOpenName NOTIFY routeOpenNameChanged)
public:
    // Opens a link outside the program; throws when the platform fails.
    using UrlLauncher = std::function<bool(const QUrl &url)>;
    // Records a launch failure with the crash-report facade.
    using ErrorRecorder = std::function<void(std::exception_ptr error)>;

    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::FetchIsAuthUseCase> fetchIsAuthUseCase;
    };

    // Starts reading whether an access token is stored.
    explicit MainService(UseCases useCases, UrlLauncher launcher = {},
                         ErrorRecorder recordError = {}, QObject *parent = nullptr);
    ~MainService() override;

    [[nodiscard]] bool isAuth() const { return _isAuth; }
    [[nodiscard]] int indexNavBar() const { return _indexNavBar; }
    [[nodiscard]] QString routeOpenName() const { return _routeOpenName; }

    QCoro::Task<> fetchIsAuth();
    // Entry 0 and the route name "/".
    void resetNavigation();
    // The entry of the index, with an empty route name.
    void updateRootName(int index);
    // Hands a link with a scheme to the platform; only web, mail and Telegram links go out.
    QCoro::Task<bool> openExternalUrl(QString url);
    [[nodiscard]] static bool isAllowedExternalScheme(const QString &scheme);

Q_SIGNALS:
    void isAuthChanged();
    void indexNavBarChanged();
    void routeOpenNameChanged();

private:
    void setIsAuth(bool value);
    void setIndexNavBar(int value);
    void setRouteOpenName(const QString &value);

    UseCases _useCases;
    UrlLauncher _launcher;
    ErrorRecorder _recordError;
    bool _isAuth = false;
    int _indexNavBar = 0;
    QString _routeOpenName = QStringLiteral("/");
};

} // namespace tervane::app
