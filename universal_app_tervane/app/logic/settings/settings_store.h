#pragma once

#include "app/logic/settings/settings_bloks.h"
#include "app/logic/session/session_end_destination.h"
#include "app/navigation/snack_bar_type.h"
#include "domain/entities/access_ip_model.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/settings_model.h"
#include "domain/entities/tags_model.h"
#include "domain/entities/user_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"
#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <optional>

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

class DebugService;
class MainService;
class SessionService;
class SettingsService;

// The state behind the settings hub, the personal cabinet, the account, password, notification,
// protocol, allowed-address and tag pages and the proxy checker and speed test. It mirrors
// SettingsService in one reaction (the address and tag lists are the service's own, so their
// changes reach the views at once), keeps the pages' view state and carries the account actions.
// One per main shell; disposeControllers ends it with the shell.
//
// Only the page loads and the account deletion refuse a second start while one runs; the other
// operations raise a loading flag that the pages show.
class SettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isInitUser READ isInitUser NOTIFY isInitUserChanged)
    // The user (its e-mail) failed to load: the account screen says so with a retry (fetchUser).
    Q_PROPERTY(bool isUserLoadFailed READ isUserLoadFailed NOTIFY isUserLoadFailedChanged)
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
    Q_PROPERTY(tervane::domain::UserModel user READ user NOTIFY userChanged)
    Q_PROPERTY(bool isLoadingUser READ isLoadingUser NOTIFY isLoadingUserChanged)
    Q_PROPERTY(bool isDeletingAccount READ isDeletingAccount NOTIFY isDeletingAccountChanged)
    Q_PROPERTY(bool isAccountDeletionEmailSent READ isAccountDeletionEmailSent NOTIFY isAccountDeletionEmailSentChanged)
    Q_PROPERTY(tervane::domain::SettingsModel settings READ settings NOTIFY settingsChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QList<tervane::domain::AccessIpModel> accessIpList READ accessIpList NOTIFY accessIpListChanged)
    Q_PROPERTY(bool isLoadingAddIP READ isLoadingAddIP NOTIFY isLoadingAddIPChanged)
    Q_PROPERTY(bool isLoadingPaginationAccessip READ isLoadingPaginationAccessip NOTIFY
                   isLoadingPaginationAccessipChanged)
    Q_PROPERTY(bool isMoreAccessip READ isMoreAccessip NOTIFY isMoreAccessipChanged)
    Q_PROPERTY(bool isAccessipLoadFailed READ isAccessipLoadFailed NOTIFY isAccessipLoadFailedChanged)
    Q_PROPERTY(QList<tervane::domain::AccessIpModel> searchAccessips READ searchAccessips NOTIFY searchAccessipsChanged)
    Q_PROPERTY(QList<tervane::domain::TagsModel> tagsList READ tagsList NOTIFY tagsListChanged)
    Q_PROPERTY(bool isLoadingAddTag READ isLoadingAddTag NOTIFY isLoadingAddTagChanged)
    // The ids (as text) of the chips whose deletion runs: their "×" stays busy until the answer.
    Q_PROPERTY(QStringList deletingTagIds READ deletingTagIds NOTIFY deletingTagIdsChanged)
    Q_PROPERTY(QStringList deletingAccessIpIds READ deletingAccessIpIds NOTIFY deletingAccessIpIdsChanged)
    Q_PROPERTY(QVariant tagColorSelected READ tagColorSelectedValue NOTIFY tagColorSelectedChanged)
    Q_PROPERTY(bool isLoadingTags READ isLoadingTags NOTIFY isLoadingTagsChanged)
    Q_PROPERTY(bool isLoadingPaginationTags READ isLoadingPaginationTags NOTIFY isLoadingPaginationTagsChanged)
    Q_PROPERTY(bool isMoreTags READ isMoreTags NOTIFY isMoreTagsChanged)
    Q_PROPERTY(bool isTagsLoadFailed READ isTagsLoadFailed NOTIFY isTagsLoadFailedChanged)
    Q_PROPERTY(QList<tervane::domain::TagsModel> searchTags READ searchTags NOTIFY searchTagsChanged)
    Q_PROPERTY(tervane::shared::TypeProxyEnum typeProxy READ typeProxy NOTIFY typeProxyChanged)
    Q_PROPERTY(bool flagPushNotification READ flagPushNotification NOTIFY flagPushNotificationChanged)
    Q_PROPERTY(bool systemNotificationsEnabled READ systemNotificationsEnabled NOTIFY systemNotificationsEnabledChanged)
    Q_PROPERTY(bool isLoadingCheckProxy READ isLoadingCheckProxy NOTIFY isLoadingCheckProxyChanged)
    Q_PROPERTY(bool isLoadingCheckSpeed READ isLoadingCheckSpeed NOTIFY isLoadingCheckSpeedChanged)
    Q_PROPERTY(tervane::app::settings_bloks::SettingsBloks selectedBlock READ selectedBlock NOTIFY selectedBlockChanged)
    // The route of the selected block: what the desktop side bar opens for its settings entry.
    Q_PROPERTY(QString selectedBlockRoute READ selectedBlockRoute NOTIFY selectedBlockChanged)
    Q_PROPERTY(QVariant selectedPersonalBlock READ selectedPersonalBlockValue NOTIFY selectedPersonalBlockChanged)
    Q_PROPERTY(QList<tervane::domain::ProxyCheckResultModel> checkResultProxyList READ checkResultProxyList NOTIFY
                   checkResultProxyListChanged)
    Q_PROPERTY(QList<tervane::domain::CheckResultSpeedModel> checkResultSpeedList READ checkResultSpeedList NOTIFY
                   checkResultSpeedListChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY isGuestChanged)
    Q_PROPERTY(QVariantList visibleVerticalBlocks READ visibleVerticalBlocksValue NOTIFY visibleVerticalBlocksChanged)
    Q_PROPERTY(QVariantList visiblePersonalBlocks READ visiblePersonalBlocksValue CONSTANT)
    Q_PROPERTY(QString accessIpControllerText READ accessIpControllerText WRITE setAccessIpControllerText NOTIFY
                   accessIpControllerTextChanged)
    Q_PROPERTY(QString tagControllerText READ tagControllerText WRITE setTagControllerText NOTIFY
                   tagControllerTextChanged)
    Q_PROPERTY(QString checkProxyControllerText READ checkProxyControllerText WRITE setCheckProxyControllerText NOTIFY
                   checkProxyControllerTextChanged)

public:
    // How the store moves between pages and talks to the user.
    struct Navigation {
        std::function<void(const QString &path)> go;
        std::function<void(const QString &path, const QVariant &extra)> push;
        std::function<void(const QString &path)> pushReplacement;
        std::function<void(const QString &text, int seconds, snack_bar::SnackBarType type)> showSnackBar;
        // Hands a link to the browser or the mail client; false when it could not.
        std::function<QCoro::Task<bool>(QString url)> openUrl;
    };

    struct Dependencies {
        MainService *mainService = nullptr;
        SettingsService *settingsService = nullptr;
        // The proxy checker and the speed test, as the proxy service runs them.
        std::function<QCoro::Task<QList<domain::ProxyCheckResultModel>>(QList<domain::CheckProxyModel> entries)>
            checkProxy;
        std::function<QCoro::Task<QList<domain::CheckResultSpeedModel>>(QList<domain::ProxyModel> proxies,
                                                                        shared::TypeProxyEnum protocol)>
            checkSpeed;
        SessionService *session = nullptr;
        DebugService *debugService = nullptr;
        // Whether the system lets the program notify; nothing when the platform gives no answer.
        std::function<QCoro::Task<std::optional<bool>>()> areNotificationsEnabled;
        Navigation navigation;
        shared::Clock *clock = nullptr;
        // Ends the signed-in session (SessionEnd::endSession): VPN stopped, secrets erased, session
        // unauthorized, the session's data dropped, "/login" (unless told to stay), billing reset.
        std::function<QCoro::Task<bool>(SessionEndDestination destination)> endSession;
        std::function<bool()> isBillingAvailable;
        bool isDesktop = true;
        QString version;
    };

    explicit SettingsStore(Dependencies dependencies, QObject *parent = nullptr);
    ~SettingsStore() override;

    [[nodiscard]] bool isInitUser() const { return _isInitUser; }
    [[nodiscard]] bool isUserLoadFailed() const;
    [[nodiscard]] bool isAuth() const { return _isAuth; }
    [[nodiscard]] const domain::UserModel &user() const { return _user; }
    [[nodiscard]] bool isLoadingUser() const { return _isLoadingUser; }
    [[nodiscard]] bool isDeletingAccount() const { return _isDeletingAccount; }
    [[nodiscard]] bool isAccountDeletionEmailSent() const { return _isAccountDeletionEmailSent; }
    [[nodiscard]] const domain::SettingsModel &settings() const { return _settings; }
    [[nodiscard]] QString version() const { return _version; }
    // The service's own list.
    [[nodiscard]] QList<domain::AccessIpModel> accessIpList() const;
    [[nodiscard]] bool isLoadingAddIP() const { return _isLoadingAddIP; }
    [[nodiscard]] bool isLoadingPaginationAccessip() const { return _isLoadingPaginationAccessip; }
    [[nodiscard]] bool isMoreAccessip() const { return _isMoreAccessip; }
    // The service's: the first page failed and none has arrived since.
    [[nodiscard]] bool isAccessipLoadFailed() const;
    [[nodiscard]] const QList<domain::AccessIpModel> &searchAccessips() const { return _searchAccessips; }
    // The service's own list.
    [[nodiscard]] QList<domain::TagsModel> tagsList() const;
    [[nodiscard]] bool isLoadingAddTag() const { return _isLoadingAddTag; }
    [[nodiscard]] const QStringList &deletingTagIds() const { return _deletingTagIds; }
    [[nodiscard]] const QStringList &deletingAccessIpIds() const { return _deletingAccessIpIds; }
    [[nodiscard]] std::optional<shared::TagsColor> tagColorSelected() const { return _tagColorSelected; }
    [[nodiscard]] QVariant tagColorSelectedValue() const;
    [[nodiscard]] bool isLoadingTags() const { return _isLoadingTags; }
    [[nodiscard]] bool isLoadingPaginationTags() const { return _isLoadingPaginationTags; }
    [[nodiscard]] bool isMoreTags() const { return _isMoreTags; }
    [[nodiscard]] bool isTagsLoadFailed() const;
    [[nodiscard]] const QList<domain::TagsModel> &searchTags() const { return _searchTags; }
    [[nodiscard]] shared::TypeProxyEnum typeProxy() const { return _typeProxy; }
    [[nodiscard]] bool flagPushNotification() const { return _flagPushNotification; }
    [[nodiscard]] bool systemNotificationsEnabled() const { return _systemNotificationsEnabled; }
    [[nodiscard]] bool isLoadingCheckProxy() const { return _isLoadingCheckProxy; }
    [[nodiscard]] bool isLoadingCheckSpeed() const { return _isLoadingCheckSpeed; }
    [[nodiscard]] SettingsBloks selectedBlock() const { return _selectedBlock; }
    [[nodiscard]] QString selectedBlockRoute() const { return app::info(_selectedBlock).path; }
    [[nodiscard]] std::optional<PersonalDesktopSettings> selectedPersonalBlock() const { return _selectedPersonalBlock; }
    [[nodiscard]] QVariant selectedPersonalBlockValue() const;
    [[nodiscard]] const QList<domain::ProxyCheckResultModel> &checkResultProxyList() const
    {
        return _checkResultProxyList;
    }
    [[nodiscard]] const QList<domain::CheckResultSpeedModel> &checkResultSpeedList() const
    {
        return _checkResultSpeedList;
    }

    [[nodiscard]] bool isGuest() const;
    // The hub's list: see the block table; logs only in developer mode; a guest gets the FAQ,
    // the language, logs, then signing in and the web site.
    [[nodiscard]] QList<SettingsBloks> visibleVerticalBlocks() const;
    [[nodiscard]] QVariantList visibleVerticalBlocksValue() const;
    [[nodiscard]] QVariantList visiblePersonalBlocksValue() const;

    [[nodiscard]] QString accessIpControllerText() const { return _accessIpController; }
    [[nodiscard]] QString tagControllerText() const { return _tagController; }
    [[nodiscard]] QString checkProxyControllerText() const { return _checkProxyController; }
    void setAccessIpControllerText(const QString &text);
    void setTagControllerText(const QString &text);
    void setCheckProxyControllerText(const QString &text);

    // The blocks' texts and icons for the views.
    Q_INVOKABLE [[nodiscard]] QString blockTitle(tervane::app::settings_bloks::SettingsBloks block,
                                                 const QString &languageCode) const;
    Q_INVOKABLE [[nodiscard]] QString blockIcon(tervane::app::settings_bloks::SettingsBloks block) const;
    Q_INVOKABLE [[nodiscard]] QString blockDesktopIcon(tervane::app::settings_bloks::SettingsBloks block) const;
    Q_INVOKABLE [[nodiscard]] QString personalBlockTitle(tervane::app::settings_bloks::PersonalDesktopSettings row,
                                                         const QString &languageCode) const;
    Q_INVOKABLE [[nodiscard]] bool personalBlockHasArrow(tervane::app::settings_bloks::PersonalDesktopSettings row) const;

    // Every action a view calls is a Q_INVOKABLE that starts the work without waiting (texts in the
    // language whose code it is given); C++ that needs the outcome awaits the same name with "Async".

    // --- account ---
    Q_INVOKABLE void fetchUser();
    QCoro::Task<> fetchUserAsync();
    // Asks the server to mail the deletion link; a second call while one runs does nothing. Once
    // the server has accepted, the session ends at once (the e-mail-sent dialog stays until it
    // closes; without a sheet waiting for the answer, the sign-in page opens).
    Q_INVOKABLE void deleteAccount();
    QCoro::Task<> deleteAccountAsync();
    // A guest goes to sign-in; a signed-in user's session ends (endSession).
    Q_INVOKABLE void logOutRequest();
    QCoro::Task<> logOutRequestAsync();
    // Success: "Password updated!" two seconds after the answer. A refusal is shown at once by the
    // request handler, in the server's words when it gave any.
    Q_INVOKABLE void updatePassword(const QString &password, const QString &languageCode);
    QCoro::Task<> updatePasswordAsync(QString password, shared::AppLocalizations l10n);
    // Opens the mail client after the deletion mail, then ends the session as a sign-out does:
    // a deleted account must not be signed straight back in by the next start.
    Q_INVOKABLE void openEmailAfterAccountDeletion();
    QCoro::Task<> openEmailAfterAccountDeletionAsync();
    // The deletion sheet closed before the answer, or the e-mail-sent dialog closed by any road:
    // once the server has accepted the deletion, the sign-in page opens.
    Q_INVOKABLE void leaveAfterAccountDeletion();

    // --- allowed addresses and tags ---
    Q_INVOKABLE void createAccessIP(const QString &address, const QString &languageCode);
    QCoro::Task<> createAccessIPAsync(QString address, shared::AppLocalizations l10n);
    Q_INVOKABLE void loadAccessips();
    QCoro::Task<> loadAccessipsAsync();
    // The first page again after it failed, with the paging flag raised meanwhile.
    Q_INVOKABLE void retryAccessips();
    QCoro::Task<> retryAccessipsAsync();
    Q_INVOKABLE void setSearchAccessip(const QString &query);
    QCoro::Task<> setSearchAccessipAsync(QString query);
    void deleteAccessIP(qint64 id);
    // The id as the view holds it: text, so a 64-bit id never passes through a JavaScript number.
    Q_INVOKABLE void deleteAccessIP(const QString &id);
    QCoro::Task<bool> deleteAccessIPAsync(qint64 id);
    Q_INVOKABLE void createTeg(const QString &text, tervane::shared::TagsColor color, const QString &languageCode);
    QCoro::Task<> createTegAsync(QString text, shared::TagsColor color, shared::AppLocalizations l10n);
    Q_INVOKABLE void fetchTags();
    QCoro::Task<> fetchTagsAsync();
    Q_INVOKABLE void loadTags();
    QCoro::Task<> loadTagsAsync();
    Q_INVOKABLE void retryTags();
    QCoro::Task<> retryTagsAsync();
    Q_INVOKABLE void setSearchTags(const QString &query);
    QCoro::Task<> setSearchTagsAsync(QString query);
    // Resolves one second after the deletion request finished. A second deletion of a chip whose
    // deletion runs sends nothing.
    void deleteTeg(qint64 id);
    Q_INVOKABLE void deleteTeg(const QString &id);
    QCoro::Task<bool> deleteTegAsync(qint64 id);
    Q_INVOKABLE void selectedColor(tervane::shared::TagsColor color);

    // --- device settings ---
    Q_INVOKABLE void changeProtocol(tervane::shared::TypeProxyEnum value);
    QCoro::Task<> changeProtocolAsync(shared::TypeProxyEnum value);
    Q_INVOKABLE void changeFlagPushNotification(bool value);
    QCoro::Task<> changeFlagPushNotificationAsync(bool value);
    QCoro::Task<> syncNotificationPermission();

    // --- proxy checker and speed test ---
    Q_INVOKABLE void checkProxy(const QList<tervane::domain::CheckProxyModel> &entries);
    QCoro::Task<> checkProxyAsync(QList<domain::CheckProxyModel> entries);
    // Proxies without a protocol of their own are measured with the default protocol.
    Q_INVOKABLE void checkSpeed(const QList<tervane::domain::ProxyModel> &proxies);
    QCoro::Task<> checkSpeedAsync(QList<domain::ProxyModel> proxies);
    Q_INVOKABLE void clearResultCheckProxy();

    // --- blocks ---
    // contextLocation: the matched location of the page that asks (the phone layout nests under it).
    Q_INVOKABLE void openSelectedBlocks(const QString &contextLocation,
                                        tervane::app::settings_bloks::SettingsBloks block);
    Q_INVOKABLE void openSelectedPersonalBlocks(const QString &contextLocation,
                                                tervane::app::settings_bloks::PersonalDesktopSettings row);
    Q_INVOKABLE void selectDefaultSettingsBlock();
    Q_INVOKABLE void selectDefaultPersonalBlock();
    Q_INVOKABLE void clearSelectedPersonalBlock();
    // The location a block path leads to from the page that asks.
    [[nodiscard]] QString createPath(const QString &contextLocation, const QString &path) const;

    // Ends the mirror and the text inputs; later edits of the inputs are ignored.
    Q_INVOKABLE void disposeControllers();

Q_SIGNALS:
    void isInitUserChanged();
    void isUserLoadFailedChanged();
    void isAuthChanged();
    void userChanged();
    void isLoadingUserChanged();
    void isDeletingAccountChanged();
    void isAccountDeletionEmailSentChanged();
    void settingsChanged();
    void versionChanged();
    void accessIpListChanged();
    void isLoadingAddIPChanged();
    void isLoadingPaginationAccessipChanged();
    void isMoreAccessipChanged();
    void isAccessipLoadFailedChanged();
    void searchAccessipsChanged();
    void tagsListChanged();
    void isLoadingAddTagChanged();
    void deletingTagIdsChanged();
    void deletingAccessIpIdsChanged();
    void tagColorSelectedChanged();
    void isLoadingTagsChanged();
    void isLoadingPaginationTagsChanged();
    void isMoreTagsChanged();
    void isTagsLoadFailedChanged();
    void searchTagsChanged();
    void typeProxyChanged();
    void flagPushNotificationChanged();
    void systemNotificationsEnabledChanged();
    void isLoadingCheckProxyChanged();
    void isLoadingCheckSpeedChanged();
    void selectedBlockChanged();
    void selectedPersonalBlockChanged();
    void checkResultProxyListChanged();
    void checkResultSpeedListChanged();
    void isGuestChanged();
    void visibleVerticalBlocksChanged();
    void accessIpControllerTextChanged();
    void tagControllerTextChanged();
    void checkProxyControllerTextChanged();
    // updatePassword has ended; `changed` is false when the password stays as it was.
    void updatePasswordFinished(bool changed);

private:
    // What the mirror reaction copies from the services in one run.
    struct Mirror {
        bool isInitUser = false;
        bool isAuth = false;
        domain::UserModel user;
        domain::SettingsModel settings;
        shared::TypeProxyEnum typeProxy = shared::TypeProxyEnum::http;
        bool flagPushNotification = false;
        bool isMoreAccessip = true;
        bool isMoreTags = true;
        bool operator==(const Mirror &) const = default;
    };
    [[nodiscard]] Mirror readServices() const;
    void applyMirror(const Mirror &mirror);
    [[nodiscard]] bool isBillingAvailable() const;
    QCoro::Task<> endSession(SessionEndDestination destination = SessionEndDestination::signIn);
    QCoro::Task<> sleep(std::chrono::milliseconds duration);
    void replaceCheckResults(QList<domain::ProxyCheckResultModel> results);

    // Sets a plain field through the current batch.
    template<typename T>
    void set(T &field, const T &value, void (SettingsStore::*signal)());
    void setControllerText(QString &controller, const QString &text, void (SettingsStore::*changed)());
    // Marks a chip's deletion as running, or as ended.
    void setDeleting(QStringList SettingsStore::*ids, qint64 id, bool deleting, void (SettingsStore::*changed)());

    Dependencies _deps;
    QPointer<MainService> _mainService;
    QPointer<SettingsService> _settingsService;
    QPointer<SessionService> _session;
    QPointer<DebugService> _debugService;
    shared::ReactionDisposer _disposer;
    bool _disposed = false;

    bool _isInitUser = false;
    bool _isAuth = false;
    domain::UserModel _user;
    bool _isLoadingUser = false;
    bool _isDeletingAccount = false;
    bool _isAccountDeletionEmailSent = false;
    // The server accepted the deletion: the session has ended or is ending.
    bool _accountDeletionAccepted = false;
    // Nothing waits for the deletion's answer on screen any more: the sign-in page opens once the
    // deletion is accepted.
    bool _leaveAfterDeletion = false;
    domain::SettingsModel _settings;
    QString _version;
    quint64 _accessIpSearchGeneration = 0;
    quint64 _tagSearchGeneration = 0;
    bool _isLoadingAddIP = false;
    bool _isLoadingPaginationAccessip = false;
    bool _isMoreAccessip = true;
    QList<domain::AccessIpModel> _searchAccessips;
    bool _isLoadingAddTag = false;
    QStringList _deletingTagIds;
    QStringList _deletingAccessIpIds;
    std::optional<shared::TagsColor> _tagColorSelected;
    bool _isLoadingTags = false;
    bool _isLoadingPaginationTags = false;
    bool _isMoreTags = true;
    QList<domain::TagsModel> _searchTags;
    shared::TypeProxyEnum _typeProxy = shared::TypeProxyEnum::http;
    bool _flagPushNotification = false;
    bool _systemNotificationsEnabled = true;
    bool _isLoadingCheckProxy = false;
    bool _isLoadingCheckSpeed = false;
    SettingsBloks _selectedBlock = SettingsBloks::typeProxy;
    std::optional<PersonalDesktopSettings> _selectedPersonalBlock = PersonalDesktopSettings::account;
    QList<domain::ProxyCheckResultModel> _checkResultProxyList;
    QList<domain::CheckResultSpeedModel> _checkResultSpeedList;

    QString _accessIpController;
    QString _tagController;
    QString _checkProxyController;
};

} // namespace tervane::app
