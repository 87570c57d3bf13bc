#pragma once

#include "data/settings/settings_data_source.h"

#include <memory>

namespace tervane::data {

class AppPreferences;
class SettingsApiService;

// The account settings from the web API; the default protocol and the notification flag live
// in the preferences only. A page is full when it holds the query's "limit" items (100 when
// the query has none).
class SettingsRemoteDataSource final : public SettingsDataSource {
public:
    static constexpr qint64 pageLimit = 100;

    SettingsRemoteDataSource(std::shared_ptr<SettingsApiService> api, std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<shared::Result<domain::UserModel>> fetchUser() override;
    // The notification settings come from the mock source; asking here is an error.
    QCoro::Task<shared::Result<domain::SettingsModel>> fetchSettingsUser() override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::TagsModel>>> fetchTags(
        shared::Json query) override;
    QCoro::Task<shared::Result<bool>> createTags(shared::Json body) override;
    QCoro::Task<shared::Result<bool>> deleteTags(qint64 tagId) override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::AccessIpModel>>> fetchAccessIp(
        shared::Json query) override;
    QCoro::Task<shared::Result<bool>> createAccessIp(shared::Json body) override;
    QCoro::Task<shared::Result<bool>> deleteAccessIp(qint64 accessIpId) override;
    QCoro::Task<shared::Result<QList<domain::FAQModel>>> fetchFAQ(shared::Json query) override;
    // A body without a text "password" is refused before anything is sent. The new password is
    // stored for the silent re-login only once the server accepted it.
    QCoro::Task<shared::Result<bool>> updatePassword(shared::Json body) override;
    QCoro::Task<shared::Result<bool>> deleteAccount() override;
    QCoro::Task<shared::Result<QString>> fetchProtocol() override;
    QCoro::Task<shared::Result<bool>> changeProtocol(QString protocolLabel) override;
    QCoro::Task<shared::Result<bool>> fetchFlagPushNotification() override;
    QCoro::Task<shared::Result<bool>> changeFlagPushNotification(bool enabled) override;
    QCoro::Task<shared::Result<QList<domain::ProxyCheckResultModel>>> checkProxy(
        QList<domain::CheckProxyModel> proxies) override;
    QCoro::Task<shared::Result<QList<domain::CheckResultSpeedModel>>> checkSpeed(
        QList<domain::ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol) override;

private:
    std::shared_ptr<SettingsApiService> _api;
    std::shared_ptr<AppPreferences> _preferences;
};

} // namespace tervane::data
