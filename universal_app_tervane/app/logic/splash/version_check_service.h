#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

namespace tervane::app {

// What the version check found; the desktop build is always up to date.
enum class VersionCheckResult { forceUpdate, softUpdate, upToDate };

struct VersionCheckData {
    VersionCheckResult result = VersionCheckResult::upToDate;
    QString version;

    friend bool operator==(const VersionCheckData &, const VersionCheckData &) = default;
};

// The client's version check. The desktop build is distributed without a store, so it reports the
// running version as current; the update page and dialog reach the two actions below.
class VersionCheckService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // Writes the dismissed version and the time of the dismissal (milliseconds since the
        // epoch) to the plain preferences store.
        std::function<QCoro::Task<bool>(QString version, qint64 atMs)> saveSoftUpdateDismissal;
        // The current wall-clock time in milliseconds since the epoch.
        std::function<qint64()> nowMs;
        // Hands a link to the browser through the program's allow-list; false when refused or
        // not opened.
        std::function<QCoro::Task<bool>(QString url)> openUrl;
        // The application's identifier in the store and the store's web page (build settings).
        QString storeAppId;
        QString storeWebUrl;
    };

    explicit VersionCheckService(QObject *parent = nullptr);
    explicit VersionCheckService(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<VersionCheckData> check() const;
    // The views' calls start the work and signal when it has ended (softUpdateIgnored,
    // storeLaunched); C++ awaits the same name with "Async".

    // "Later" on the soft-update dialog: remembers the dismissed version and when.
    Q_INVOKABLE void ignoreSoftUpdate();
    QCoro::Task<> ignoreSoftUpdateAsync();
    // Opens the store page: the store's own link first, its web page when that is not opened.
    Q_INVOKABLE void launchStore();
    QCoro::Task<> launchStoreAsync();

    [[nodiscard]] QString storeSchemeUrl() const;
    [[nodiscard]] QString storeWebPageUrl() const;

Q_SIGNALS:
    void softUpdateIgnored();
    void storeLaunched();

private:
    Dependencies _dependencies;
};

} // namespace tervane::app
