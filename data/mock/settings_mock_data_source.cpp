/*
 * Parses the settings, user, tag and access address samples once, in the constructor, and answers
 * the matching fetches from the members filled there. Creating or deleting tags and access
 * addresses answers true without touching those members, so a later fetch returns the same lists.
 * Password, account, protocol and push flag calls go to the AppPreferences handed in, which is the
 * only state here that a call can change. Proxy and speed checks build their answers from their
 * arguments alone.
 */
#include "data/mock/settings_mock_data_source.h"

#include "data/mock/mock_error.h"
#include "data/mock/mock_setup.h"
#include "data/mock/settings_mock_data.h"
#include "data/network/wire_json.h"
#include "data/preferences/app_preferences.h"
#include "data/settings/settings_mappers.h"

namespace tervane::data {

using shared::Json;
using shared::RemoteException;
using shared::RemoteExceptionKind;
using shared::Result;
template<typename T>
using Page = domain::PaginationResponseModel<T>;

namespace {
// Data links the two function pointers: the reader must produce the same wire type that the mapper
// takes, and Model follows from the mapper. The items come from the page's "data" field; other
// fields of the page are not looked at here.
template<typename Model, typename Data>
QList<Model> readPage(const Json &page, Data (*read)(const Json &), Model (*map)(const Data &))
{
    return requiredObjectList<Model>(page, "data", [read, map](const Json &item) { return map(read(item)); });
}

void logRead(const QString &description, const QString &method, const Json &response)
{
    shared::Log::requestMock(description, false, method, QString::fromUtf8(shared::toBytes(response)));
}

// The whole list as one page, logged as a mock read of it.
template<typename T>
Page<T> loggedPage(const QString &description, const QString &method, const QList<T> &items)
{
    // Starts as an explicit array so that an empty list is logged as [] and not as null. Items go
    // in as their toString text, not as JSON objects.
    Json list = Json::array();
    for (const auto &item : items)
        list.push_back(item.toString().toStdString());
    logRead(description, method, list);
    // Only the items are set; the other page fields keep their defaults.
    Page<T> page;
    page.items = items;
    return page;
}

// The port arrives already parsed, because the result holds a number while the request carries
// text.
domain::ProxyCheckResultModel workingResult(const QString &host, qint64 port)
{
    return domain::ProxyCheckResultModel{.host = host,
                                         .port = port,
                                         .isWorking = true,
                                         .responseTime = std::chrono::milliseconds(140),
                                         .anonymityLevel = shared::ProxyAnonymityLevel::high,
                                         .type = shared::TypeProxyEnum::http};
}

// Only the proxy is filled in; the "not measured" values are the defaults of the model's other
// fields.
domain::CheckResultSpeedModel notMeasured(const domain::ProxyModel &proxy)
{
    return domain::CheckResultSpeedModel{.proxy = proxy};
}

// Takes the pointer and the body by value, so both live in the coroutine frame and stay valid
// across the co_await even if the data source is destroyed meanwhile. The three helpers below hold
// their arguments the same way.
QCoro::Task<Result<bool>> storeNewPassword(std::shared_ptr<AppPreferences> preferences, Json body)
{
    const auto password = body.is_object() ? body.find("password") : body.end();
    // The end check must come before is_string, since an end iterator cannot be dereferenced. A
    // body such as [] or {"password": 5} fails here, before anything is stored.
    if (!body.is_object() || password == body.end() || !password->is_string())
        co_return shared::failure(RemoteException(RemoteExceptionKind::unknown));
    co_await preferences->saveNewPassword(shared::toQString(*password));
    co_return true;
}

QCoro::Task<Result<bool>> forgetUser(std::shared_ptr<AppPreferences> preferences)
{
    // Awaited before answering, so a caller that sees true knows the clearing has finished.
    co_await preferences->clearCurrentUserData();
    co_return true;
}

QCoro::Task<Result<bool>> saveProtocol(std::shared_ptr<AppPreferences> preferences, QString label)
{
    // The answer is whatever the preferences report, not a fixed true.
    co_return co_await preferences->saveProtocol(std::move(label));
}

QCoro::Task<Result<bool>> saveFlag(std::shared_ptr<AppPreferences> preferences, bool enabled)
{
    co_return co_await preferences->saveFlagPushNotification(enabled);
}
} // namespace

SettingsMockDataSource::SettingsMockDataSource(std::shared_ptr<AppPreferences> preferences)
    : _preferences(std::move(preferences))
{
    // Reading the samples here and not on first use means that a malformed one fails construction,
    // so the fetches need no error path for it.
    setUpMock(QStringLiteral("SettingsDataSource"), [this] {
        // The result is dropped on purpose; the call matters only in that a throw while building
        // the sample error fails this set-up as well.
        static_cast<void>(GeneralErrorMocks::error500());
        const Json &settings = SettingsMockData::settings();
        if (!settings.is_object())
            throw WireFormatError("The sample settings are not an object");
        _settings = SettingsDataMapper::toModel(SettingsData::fromJson(settings));
        _user = UserDataMapper::toModel(UserData::fromJson(SettingsMockData::user()));
        _tags = readPage(SettingsMockData::tags(), &TagsData::fromJson, &TagsDataMapper::toModel);
        _accessIps = readPage(SettingsMockData::accessIps(), &AccessIpData::fromJson, &AccessIpDataMapper::toModel);
    });
}

QCoro::Task<Result<domain::UserModel>> SettingsMockDataSource::fetchUser()
{
    logRead(QStringLiteral("Fetch user"), QStringLiteral("fetchUser"), Json(_user.toString().toStdString()));
    // Copies: g++ 12 moves a member named in co_return out of the object.
    domain::UserModel user = _user;
    co_return user;
}

QCoro::Task<Result<domain::SettingsModel>> SettingsMockDataSource::fetchSettingsUser()
{
    logRead(QStringLiteral("Fetch settings"), QStringLiteral("fetchSettingsUser"),
            Json(_settings.toString().toStdString()));
    // A local copy for the same reason as in fetchUser: a second call must find _settings intact.
    domain::SettingsModel settings = _settings;
    co_return settings;
}

// The query is ignored, so paging or filter fields in it have no effect on the list returned.
QCoro::Task<Result<Page<domain::TagsModel>>> SettingsMockDataSource::fetchTags(Json)
{
    co_return loggedPage(QStringLiteral("Fetch tags for proxy"), QStringLiteral("fetchTags"), _tags);
}

QCoro::Task<Result<bool>> SettingsMockDataSource::createTags(Json)
{
    co_return true;
}

// The id is not looked up, so an id that is not in _tags answers true too.
QCoro::Task<Result<bool>> SettingsMockDataSource::deleteTags(qint64)
{
    co_return true;
}

QCoro::Task<Result<Page<domain::AccessIpModel>>> SettingsMockDataSource::fetchAccessIp(Json)
{
    co_return loggedPage(QStringLiteral("Fetch access ip"), QStringLiteral("fetchAccessIp"), _accessIps);
}

QCoro::Task<Result<bool>> SettingsMockDataSource::createAccessIp(Json)
{
    co_return true;
}

QCoro::Task<Result<bool>> SettingsMockDataSource::deleteAccessIp(qint64)
{
    co_return true;
}

QCoro::Task<Result<QList<domain::FAQModel>>> SettingsMockDataSource::fetchFAQ(Json)
{
    // Logged as an empty array to match the empty list returned.
    logRead(QStringLiteral("Fetch FAQ"), QStringLiteral("fetchFAQ"), Json::array());
    co_return QList<domain::FAQModel>{};
}

QCoro::Task<Result<bool>> SettingsMockDataSource::updatePassword(Json body)
{
    // Not a coroutine itself: it hands back the helper's task, so nothing refers to this object
    // once the call has returned.
    return storeNewPassword(_preferences, std::move(body));
}

QCoro::Task<Result<bool>> SettingsMockDataSource::deleteAccount()
{
    return forgetUser(_preferences);
}

QCoro::Task<Result<QString>> SettingsMockDataSource::fetchProtocol()
{
    co_return _preferences->protocol();
}

QCoro::Task<Result<bool>> SettingsMockDataSource::changeProtocol(QString protocolLabel)
{
    return saveProtocol(_preferences, std::move(protocolLabel));
}

QCoro::Task<Result<bool>> SettingsMockDataSource::fetchFlagPushNotification()
{
    co_return _preferences->flagPushNotification();
}

QCoro::Task<Result<bool>> SettingsMockDataSource::changeFlagPushNotification(bool enabled)
{
    return saveFlag(_preferences, enabled);
}

// Gives one result per proxy, in the order given. The first port that does not parse fails the
// whole call and drops the results gathered so far: ports "8080" and "80a" give an error, not one
// result.
QCoro::Task<Result<QList<domain::ProxyCheckResultModel>>> SettingsMockDataSource::checkProxy(
    QList<domain::CheckProxyModel> proxies)
{
    QList<domain::ProxyCheckResultModel> results;
    for (const auto &proxy : proxies) {
        // The flag is needed because toLongLong returns 0 on failure, which could not be told from
        // a port of "0".
        bool ok = false;
        const qint64 port = proxy.port.toLongLong(&ok);
        if (!ok)
            co_return shared::failure(RemoteException(RemoteExceptionKind::unknown));
        results.append(workingResult(proxy.host, port));
    }
    co_return results;
}

// The protocol argument is ignored; an empty list gives an empty result.
QCoro::Task<Result<QList<domain::CheckResultSpeedModel>>> SettingsMockDataSource::checkSpeed(
    QList<domain::ProxyModel> proxies, shared::TypeProxyEnum)
{
    QList<domain::CheckResultSpeedModel> results;
    for (const auto &proxy : proxies)
        results.append(notMeasured(proxy));
    co_return results;
}

} // namespace tervane::data
