/*
 * Implements the domain's settings repository by forwarding each call to one of two data sources,
 * with the choice fixed per method. The methods are plain functions that return the source's task
 * unchanged, so results and failures reach the caller exactly as the source produced them. Nothing
 * is cached, retried or converted here beyond passing the domain's query and body types on as
 * JSON. Both pointers are used without a null check, so the constructor must be given real
 * sources.
 */
#include "data/settings/settings_repository_impl.h"

#include "data/settings/settings_data_source.h"

namespace tervane::data {

using shared::Result;
// Keeps the signatures short; it names the same type as the header.
template<typename T>
using Page = domain::PaginationResponseModel<T>;

SettingsRepositoryImpl::SettingsRepositoryImpl(std::shared_ptr<SettingsDataSource> remote,
                                               std::shared_ptr<SettingsDataSource> mock)
    : _remote(std::move(remote))
    , _mock(std::move(mock))
{
}

QCoro::Task<Result<domain::UserModel>> SettingsRepositoryImpl::fetchUser()
{
    return _remote->fetchUser();
}

QCoro::Task<Result<domain::SettingsModel>> SettingsRepositoryImpl::fetchSettingsUser()
{
    // The one call to the mock: the remote source answers this with a failure, so switching it
    // over would break the settings screen's data until that source can serve it.
    return _mock->fetchSettingsUser();
}

QCoro::Task<Result<Page<domain::TagsModel>>> SettingsRepositoryImpl::fetchTags(domain::QueryMap query)
{
    // The query is moved into the source's by-value parameter, so it stays valid while the
    // source's coroutine is suspended.
    return _remote->fetchTags(std::move(query));
}

QCoro::Task<Result<bool>> SettingsRepositoryImpl::createTags(domain::BodyMap body)
{
    return _remote->createTags(std::move(body));
}

QCoro::Task<Result<bool>> SettingsRepositoryImpl::deleteTags(qint64 tagId)
{
    return _remote->deleteTags(tagId);
}

QCoro::Task<Result<Page<domain::AccessIpModel>>> SettingsRepositoryImpl::fetchAccessIp(domain::QueryMap query)
{
    return _remote->fetchAccessIp(std::move(query));
}

QCoro::Task<Result<bool>> SettingsRepositoryImpl::createAccessIp(domain::BodyMap body)
{
    return _remote->createAccessIp(std::move(body));
}

QCoro::Task<Result<bool>> SettingsRepositoryImpl::deleteAccessIp(qint64 accessIpId)
{
    return _remote->deleteAccessIp(accessIpId);
}

QCoro::Task<Result<QList<domain::FAQModel>>> SettingsRepositoryImpl::fetchFAQ(domain::QueryMap query)
{
    return _remote->fetchFAQ(std::move(query));
}

QCoro::Task<Result<bool>> SettingsRepositoryImpl::updatePassword(domain::BodyMap body)
{
    // The body is not checked here; the remote source refuses one without a text password.
    return _remote->updatePassword(std::move(body));
}

QCoro::Task<Result<bool>> SettingsRepositoryImpl::deleteAccount()
{
    return _remote->deleteAccount();
}

QCoro::Task<Result<QString>> SettingsRepositoryImpl::fetchProtocol()
{
    return _remote->fetchProtocol();
}

// The spelling comes from the domain interface, which this overrides; the data source's method is
// spelled changeProtocol.
QCoro::Task<Result<bool>> SettingsRepositoryImpl::changeProtokol(QString protocolLabel)
{
    return _remote->changeProtocol(std::move(protocolLabel));
}

QCoro::Task<Result<bool>> SettingsRepositoryImpl::fetchFlagPushNotification()
{
    return _remote->fetchFlagPushNotification();
}

QCoro::Task<Result<bool>> SettingsRepositoryImpl::changeFlagPushNotification(bool enabled)
{
    return _remote->changeFlagPushNotification(enabled);
}

QCoro::Task<Result<QList<domain::ProxyCheckResultModel>>> SettingsRepositoryImpl::checkProxy(
    QList<domain::CheckProxyModel> proxies)
{
    // Takes the same route as the web calls, although the measurement runs on the device.
    return _remote->checkProxy(std::move(proxies));
}

QCoro::Task<Result<QList<domain::CheckResultSpeedModel>>> SettingsRepositoryImpl::checkSpeed(
    QList<domain::ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol)
{
    return _remote->checkSpeed(std::move(proxies), defaultProtocol);
}

} // namespace tervane::data
