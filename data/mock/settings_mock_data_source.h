#pragma once

#include "data/settings/settings_data_source.h"

#include <memory>

namespace tervane::data {

class AppPreferences;

// Fixed account settings for development, read from SettingsMockData with the same readers and
// mappers as live answers. The repository takes only the notification settings from here.
// Reads are logged as mock requests.
class SettingsMockDataSource final : public SettingsDataSource {
public:
    // Throws (after logging) when a sample cannot be read.
    explicit SettingsMockDataSource(std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<shared::Result<domain::UserModel>> fetchUser() override;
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
    // Keeps the new password under its own key; nothing else changes.
    QCoro::Task<shared::Result<bool>> updatePassword(shared::Json body) override;
    // Forgets the signed-in user's stored data.
    QCoro::Task<shared::Result<bool>> deleteAccount() override;
    QCoro::Task<shared::Result<QString>> fetchProtocol() override;
    QCoro::Task<shared::Result<bool>> changeProtocol(QString protocolLabel) override;
    QCoro::Task<shared::Result<bool>> fetchFlagPushNotification() override;
    QCoro::Task<shared::Result<bool>> changeFlagPushNotification(bool enabled) override;
    // Every proxy works, answered in 140 ms, highly anonymous, over HTTP; a port that is not a
    // number is an error.
    QCoro::Task<shared::Result<QList<domain::ProxyCheckResultModel>>> checkProxy(
        QList<domain::CheckProxyModel> proxies) override;
    // Nothing is measured: latency -1 and rates 0.0 for every proxy.
    QCoro::Task<shared::Result<QList<domain::CheckResultSpeedModel>>> checkSpeed(
        QList<domain::ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol) override;

private:
    std::shared_ptr<AppPreferences> _preferences;
    domain::SettingsModel _settings;
    domain::UserModel _user;
    QList<domain::TagsModel> _tags;
    QList<domain::AccessIpModel> _accessIps;
};

} // namespace tervane::data
