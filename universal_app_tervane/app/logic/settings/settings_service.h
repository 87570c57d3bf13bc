#pragma once

#include "domain/entities/access_ip_model.h"
#include "domain/entities/pagination_response_model.h"
#include "domain/entities/settings_model.h"
#include "domain/entities/tags_model.h"
#include "domain/entities/user_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/exceptions/result.h"
#include "shared/json/json.h"
#include "shared/l10n/localization.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::domain {
class ChangeFlagPushNotificationUseCase;
class ChangeProtocolUseCase;
class CreateAccessIPUseCase;
class CreateTagUseCase;
class DeleteAccessIPUseCase;
class DeleteTegUseCase;
class DeleteUserUseCase;
class FetchAccessIpUseCase;
class FetchFlagPushNotificationUseCase;
class FetchProtocolUseCase;
class FetchSettingsUseCase;
class FetchTagsUseCase;
class FetchUserUseCase;
class RequestLogoutUseCase;
class SetUpdatePasswordUseCase;
} // namespace tervane::domain

namespace tervane::app {

class NetworkRequestHandler;

// The signed-in user's account settings as observables: the user record, the notification
// settings, the allowed addresses and tags with their paging, and the two preferences kept on the
// device (default protocol, push flag). Lives for the process; every signed-in session refills it
// through init. It owns no view state: the settings store mirrors it.
//
// Overlapping calls are not guarded: two page loads started together ask the same offset, and the
// settings store's busy flags keep them apart.
class SettingsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::domain::UserModel user READ user NOTIFY userChanged)
    Q_PROPERTY(tervane::shared::TypeProxyEnum typeProxy READ typeProxy NOTIFY typeProxyChanged)
    Q_PROPERTY(tervane::domain::SettingsModel settings READ settings NOTIFY settingsChanged)
    Q_PROPERTY(bool isMoreAccessip READ isMoreAccessip NOTIFY isMoreAccessipChanged)
    Q_PROPERTY(bool isMoreTags READ isMoreTags NOTIFY isMoreTagsChanged)
    Q_PROPERTY(bool flagPushNotification READ flagPushNotification NOTIFY flagPushNotificationChanged)
    Q_PROPERTY(bool isInitUser READ isInitUser NOTIFY isInitUserChanged)
    Q_PROPERTY(bool isAccessipLoadFailed READ isAccessipLoadFailed NOTIFY isAccessipLoadFailedChanged)
    Q_PROPERTY(bool isTagsLoadFailed READ isTagsLoadFailed NOTIFY isTagsLoadFailedChanged)
    Q_PROPERTY(bool isUserLoadFailed READ isUserLoadFailed NOTIFY isUserLoadFailedChanged)
public:
    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::RequestLogoutUseCase> requestLogoutUseCase;
        std::shared_ptr<domain::FetchUserUseCase> fetchUserUseCase;
        std::shared_ptr<domain::DeleteUserUseCase> deleteUserUseCase;
        std::shared_ptr<domain::FetchSettingsUseCase> fetchSettingsUseCase;
        std::shared_ptr<domain::FetchTagsUseCase> fetchTagsUseCase;
        std::shared_ptr<domain::FetchAccessIpUseCase> fetchAccessIpUseCase;
        std::shared_ptr<domain::SetUpdatePasswordUseCase> setUpdatePasswordUseCase;
        std::shared_ptr<domain::DeleteAccessIPUseCase> deleteAccessIPUseCase;
        std::shared_ptr<domain::CreateAccessIPUseCase> createAccessIPUseCase;
        std::shared_ptr<domain::DeleteTegUseCase> deleteTegUseCase;
        std::shared_ptr<domain::CreateTagUseCase> createTagUseCase;
        std::shared_ptr<domain::FetchProtocolUseCase> fetchProtocolUseCase;
        std::shared_ptr<domain::ChangeProtocolUseCase> changeProtocolUseCase;
        std::shared_ptr<domain::FetchFlagPushNotificationUseCase> fetchFlagPushNotificationUseCase;
        std::shared_ptr<domain::ChangeFlagPushNotificationUseCase> changeFlagPushNotificationUseCase;
    };

    explicit SettingsService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases,
                             QObject *parent = nullptr);
    ~SettingsService() override;

    [[nodiscard]] const domain::UserModel &user() const { return _user; }
    [[nodiscard]] shared::TypeProxyEnum typeProxy() const { return _typeProxy; }
    [[nodiscard]] const domain::SettingsModel &settings() const { return _settings; }
    // Loaded so far, in the server's order; the settings store reads these same lists.
    [[nodiscard]] const QList<domain::AccessIpModel> &accessIpList() const { return _accessIpList; }
    [[nodiscard]] bool isMoreAccessip() const { return _isMoreAccessip; }
    [[nodiscard]] const QList<domain::TagsModel> &tagsList() const { return _tagsList; }
    [[nodiscard]] bool isMoreTags() const { return _isMoreTags; }
    [[nodiscard]] bool flagPushNotification() const { return _flagPushNotification; }
    [[nodiscard]] bool isInitUser() const { return _isInitUser; }
    // The list's first page failed and none has arrived since: the list is unknown, not empty.
    [[nodiscard]] bool isAccessipLoadFailed() const { return _isAccessipLoadFailed; }
    [[nodiscard]] bool isTagsLoadFailed() const { return _isTagsLoadFailed; }
    // The account's user failed to load and has not arrived since: its e-mail is unknown.
    [[nodiscard]] bool isUserLoadFailed() const { return _isUserLoadFailed; }
    // Moves on at every clearData (sign-out, a new session's init): an answer asked for under an
    // older value belongs to a session that is gone.
    [[nodiscard]] quint64 sessionGeneration() const { return _sessionGeneration; }

    // The signed-in session's first load, one step after the other; a failed step leaves its
    // values as they were. isInitUser is true throughout, and false again also when a step throws.
    QCoro::Task<> init();
    // Forgets the account; the protocol, the settings and the push flag stay until the next init.
    // Pages still on their way are dropped when they arrive.
    void clearData();

    // Reads without snack bars; true when a value came back (and the session that asked for it
    // is still the current one).
    QCoro::Task<bool> fetchUser();
    QCoro::Task<bool> fetchSettings();
    // The next page after the loaded entries (from the start with isClear, which drops every page
    // still on its way). With forAccessipList false it is a search that leaves the list and its
    // paging alone and sends only the query. While a first page is on its way a next page is not
    // asked for: it would ask the same offset 0.
    QCoro::Task<QList<domain::AccessIpModel>> fetchAccessIp(bool forAccessipList = true, bool isClear = false,
                                                            QString query = {});
    QCoro::Task<QList<domain::TagsModel>> fetchTags(bool forTagsList = true, bool isClear = false,
                                                    QString query = {});
    QCoro::Task<> fetchProtocol();
    QCoro::Task<> fetchFlagPushNotification();

    // Edits show the error snack bar and answer false on failure. A creation starts a reload of
    // its list from the start and returns without waiting for it; a deletion drops the entries of
    // that id without asking the server for the list again.
    QCoro::Task<bool> createAccessIP(QString address);
    QCoro::Task<bool> createTag(QString text, shared::TagsColor color);
    QCoro::Task<bool> deleteAccessIP(qint64 id);
    QCoro::Task<bool> deleteTag(qint64 id);

    // The new value shows at once; an error result of the save puts the previous one back. The
    // save's result is handed on.
    QCoro::Task<shared::Result<bool>> changeProtocol(shared::TypeProxyEnum value);
    QCoro::Task<shared::Result<bool>> changeFlagPushNotification(bool value);

    // A refusal shows the server's words (or a short text of ours, in `l10n`); no network and the
    // other failures read as every call's. False when the password did not change.
    QCoro::Task<bool> updatePassword(QString password, shared::AppLocalizations l10n = shared::AppLocalizations());
    QCoro::Task<bool> deleteUser();
    // Local only: forgets the per-proxy protocol choices and the stored user data.
    QCoro::Task<bool> logout();

Q_SIGNALS:
    void userChanged();
    void typeProxyChanged();
    // The user chose a default protocol (a load of the stored one is no choice).
    void typeProxyChosen(tervane::shared::TypeProxyEnum value);
    void settingsChanged();
    void accessIpListChanged();
    void isMoreAccessipChanged();
    void tagsListChanged();
    void isMoreTagsChanged();
    void flagPushNotificationChanged();
    void isInitUserChanged();
    void isAccessipLoadFailedChanged();
    void isTagsLoadFailedChanged();
    void isUserLoadFailedChanged();

private:
    // One of the two paged lists: the list, its change signal, its has-more setter and its
    // generation, which a clearing reload and clearData move on so that a page asked for before
    // never lands after them.
    template<typename Model>
    struct PagedList {
        QList<Model> SettingsService::*list;
        void (SettingsService::*listChanged)();
        void (SettingsService::*setIsMore)(bool);
        quint64 SettingsService::*generation;
        // Set while a page from offset 0 of the current generation is on its way.
        bool SettingsService::*firstPageInFlight;
        void (SettingsService::*setLoadFailed)(bool);
    };
    [[nodiscard]] PagedList<domain::AccessIpModel> accessIpPages();
    [[nodiscard]] PagedList<domain::TagsModel> tagPages();
    template<typename Model>
    using PageFetcher
        = std::function<QCoro::Task<shared::Result<domain::PaginationResponseModel<Model>>>(shared::Json)>;
    // The next page of a list, or a search over it (forList false), as fetchAccessIp describes.
    template<typename Model>
    QCoro::Task<QList<Model>> loadPage(PagedList<Model> paged, PageFetcher<Model> fetcher, bool forList,
                                       bool isClear, QString query);
    // Removes every entry of the id from a list, after the server deleted it.
    template<typename Model>
    void dropEntries(PagedList<Model> paged, qint64 id);

    void setUser(domain::UserModel value);
    void setTypeProxy(shared::TypeProxyEnum value);
    void setSettings(domain::SettingsModel value);
    void setIsMoreAccessip(bool value);
    void setIsMoreTags(bool value);
    void setFlagPushNotification(bool value);
    void setIsInitUser(bool value);
    void setIsAccessipLoadFailed(bool value);
    void setIsTagsLoadFailed(bool value);
    void setIsUserLoadFailed(bool value);

    std::shared_ptr<NetworkRequestHandler> _requests;
    UseCases _useCases;
    domain::UserModel _user;
    shared::TypeProxyEnum _typeProxy = shared::TypeProxyEnum::http;
    domain::SettingsModel _settings;
    QList<domain::AccessIpModel> _accessIpList;
    bool _isMoreAccessip = true;
    QList<domain::TagsModel> _tagsList;
    bool _isMoreTags = true;
    bool _flagPushNotification = false;
    bool _isInitUser = false;
    // Moved on by clearData: an answer asked for in an earlier session stores nothing.
    quint64 _sessionGeneration = 0;
    quint64 _accessIpGeneration = 0;
    quint64 _tagsGeneration = 0;
    bool _accessIpFirstPageInFlight = false;
    bool _tagsFirstPageInFlight = false;
    bool _isAccessipLoadFailed = false;
    bool _isTagsLoadFailed = false;
    bool _isUserLoadFailed = false;
};

} // namespace tervane::app
