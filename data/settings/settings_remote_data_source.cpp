/*
 * Carries out the settings operations against the web API service and the device preferences. The
 * API-backed methods are not coroutines themselves: they hand a task to catchRemote, which returns
 * it as a task of a Result. Small helper coroutines in the unnamed namespace await the service and
 * map wire models to entities, holding their own shared pointers instead of using the data source.
 * The protocol and notification methods use the preferences alone, and a password change touches
 * both, the server first and the device after it.
 */
#include "data/settings/settings_remote_data_source.h"

#include "data/network/remote_call.h"
#include "data/preferences/app_preferences.h"
#include "data/settings/settings_api_service.h"
#include "data/settings/settings_mappers.h"
#include "data/settings/wire_fields.h"
#include "shared/logging/log.h"

namespace tervane::data {

using shared::RemoteException;
using shared::RemoteExceptionKind;
using shared::Result;
// Only an alias, so the signatures below still match the overrides that spell the page type out in
// the header.
template<typename T>
using Page = domain::PaginationResponseModel<T>;

namespace {
// A device setting the preferences file did not take.
RemoteException notStored(const QString &what)
{
    // No status or other detail goes along, since the failure arose on the device and not in an
    // answer from the server.
    return RemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt,
                           QStringLiteral("The %1 could not be stored on this device").arg(what));
}

// The shared pointer is a by-value parameter and so lives in the coroutine frame: the service
// stays alive while the request is pending, even if the data source is destroyed.
QCoro::Task<domain::UserModel> loadUser(std::shared_ptr<SettingsApiService> api)
{
    const UserData user = co_await api->requestFetchUser();
    co_return UserDataMapper::toModel(user);
}

QCoro::Task<Page<domain::TagsModel>> loadTags(std::shared_ptr<SettingsApiService> api, shared::Json query)
{
    // The query is copied, not moved, because the page below is worked out from the same query
    // after the answer arrives.
    const QList<TagsData> tags = co_await api->requestGetTags(query);
    // The query's own limit decides whether the page is full: with a "limit" of 20, 20 tags make a
    // full page, while without one it takes 100.
    co_return mappedPageOf(tags, query, SettingsRemoteDataSource::pageLimit, &TagsDataMapper::toModel);
}

QCoro::Task<Page<domain::AccessIpModel>> loadAccessIps(std::shared_ptr<SettingsApiService> api, shared::Json query)
{
    const QList<AccessIpData> addresses = co_await api->requestGetAccessIP(query);
    co_return mappedPageOf(addresses, query, SettingsRemoteDataSource::pageLimit, &AccessIpDataMapper::toModel);
}

QCoro::Task<QList<domain::FAQModel>> loadFaq(std::shared_ptr<SettingsApiService> api, shared::Json query)
{
    // Unlike the paged loads, nothing needs the query afterwards, so it can be moved.
    const QList<FAQData> entries = co_await api->requestGetFaq(std::move(query));
    QList<domain::FAQModel> models;
    models.reserve(entries.size());
    for (const auto &entry : entries)
        models.append(FAQDataMapper::toModel(entry));
    co_return models;
}

// Gives a call without a result the value true, so that it fits Result<bool>. If the call throws,
// the exception leaves through the co_await and true is not returned.
QCoro::Task<bool> settingsCallSucceeded(QCoro::Task<> call)
{
    co_await std::move(call);
    co_return true;
}

// A coroutine of its own because updatePassword is a plain function and needs a ready task to
// return.
QCoro::Task<Result<bool>> refused()
{
    co_return shared::failure(RemoteException(RemoteExceptionKind::unknown));
}

// Changes the password on the server, then on the device. Once the server has accepted it the
// result is true, whatever happens to the local copy, because reporting a failure would suggest
// that the old password still works. If the request throws, nothing is stored.
QCoro::Task<bool> changePassword(std::shared_ptr<SettingsApiService> api, std::shared_ptr<AppPreferences> preferences,
                                 shared::Json body, QString password)
{
    // Must be read before the request: if the epoch is 4 here and 5 after the answer, the session
    // has changed in between and the save is skipped.
    const quint64 session = preferences->sessionEpoch();
    co_await api->requestResetPassword(std::move(body));
    // Answered after a sign-out: the session whose password changed is gone, and so is its
    // stored password; the device keeps none.
    if (preferences->sessionEpoch() != session) {
        shared::Log::i(QStringLiteral("A password change answered after the session ended was not stored"),
                       QStringLiteral("Settings"));
        co_return true;
    }
    // Uses the separate text, as the body has already been moved into the request.
    const bool stored = co_await preferences->savePassword(password);
    if (!stored) {
        // The server has the new password; only the silent re-login will miss it.
        shared::Log::w(QStringLiteral("The new password could not be stored on the device"), QStringLiteral("Settings"));
    }
    co_return true;
}
} // namespace

SettingsRemoteDataSource::SettingsRemoteDataSource(std::shared_ptr<SettingsApiService> api,
                                                   std::shared_ptr<AppPreferences> preferences)
    : _api(std::move(api))
    , _preferences(std::move(preferences))
{
}

QCoro::Task<Result<domain::UserModel>> SettingsRemoteDataSource::fetchUser()
{
    return catchRemote(loadUser(_api));
}

QCoro::Task<Result<domain::SettingsModel>> SettingsRemoteDataSource::fetchSettingsUser()
{
    // Fails at once without sending a request.
    co_return shared::failure(RemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt,
                                              QStringLiteral("The web API does not serve the notification settings")));
}

QCoro::Task<Result<Page<domain::TagsModel>>> SettingsRemoteDataSource::fetchTags(shared::Json query)
{
    return catchRemote(loadTags(_api, std::move(query)));
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::createTags(shared::Json body)
{
    return catchRemote(settingsCallSucceeded(_api->requestCreateTags(std::move(body))));
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::deleteTags(qint64 tagId)
{
    return catchRemote(settingsCallSucceeded(_api->requestDeleteTags(tagId)));
}

QCoro::Task<Result<Page<domain::AccessIpModel>>> SettingsRemoteDataSource::fetchAccessIp(shared::Json query)
{
    return catchRemote(loadAccessIps(_api, std::move(query)));
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::createAccessIp(shared::Json body)
{
    return catchRemote(settingsCallSucceeded(_api->requestCreateAccessIP(std::move(body))));
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::deleteAccessIp(qint64 accessIpId)
{
    return catchRemote(settingsCallSucceeded(_api->requestDeleteAccessIp(accessIpId)));
}

QCoro::Task<Result<QList<domain::FAQModel>>> SettingsRemoteDataSource::fetchFAQ(shared::Json query)
{
    return catchRemote(loadFaq(_api, std::move(query)));
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::updatePassword(shared::Json body)
{
    // For a body that is not an object the iterator is only a placeholder; the check below tests
    // is_object first, so it is not dereferenced.
    const auto password = body.is_object() ? body.find("password") : body.end();
    if (!body.is_object() || password == body.end() || !password->is_string()) {
        return refused();
    }
    // Copied out in a statement of its own, before the body that the iterator points into is moved
    // away.
    QString text = shared::toQString(*password);
    return catchRemote(changePassword(_api, _preferences, std::move(body), std::move(text)));
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::deleteAccount()
{
    // The service already yields a bool here, so it is passed on without settingsCallSucceeded.
    return catchRemote(_api->requestDeleteAccount());
}

QCoro::Task<Result<QString>> SettingsRemoteDataSource::fetchProtocol()
{
    co_return _preferences->protocol();
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::changeProtocol(QString protocolLabel)
{
    // The local copy keeps the preferences alive across the co_await, when the data source itself
    // may already be gone.
    const auto preferences = _preferences;
    // A choice that was not stored is no change: the service puts the previous one back.
    if (!co_await preferences->saveProtocol(std::move(protocolLabel)))
        co_return shared::failure(notStored(QStringLiteral("protocol")));
    co_return true;
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::fetchFlagPushNotification()
{
    co_return _preferences->flagPushNotification();
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::changeFlagPushNotification(bool enabled)
{
    // Held locally for the same reason as in changeProtocol.
    const auto preferences = _preferences;
    // A failed save becomes a failure that names the setting, so callers need not interpret a
    // false.
    if (!co_await preferences->saveFlagPushNotification(enabled))
        co_return shared::failure(notStored(QStringLiteral("notification preference")));
    co_return true;
}

QCoro::Task<Result<QList<domain::ProxyCheckResultModel>>> SettingsRemoteDataSource::checkProxy(
    QList<domain::CheckProxyModel> proxies)
{
    return catchRemote(_api->checkProxy(std::move(proxies)));
}

QCoro::Task<Result<QList<domain::CheckResultSpeedModel>>> SettingsRemoteDataSource::checkSpeed(
    QList<domain::ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol)
{
    return catchRemote(_api->checkSpeed(std::move(proxies), defaultProtocol));
}

} // namespace tervane::data
