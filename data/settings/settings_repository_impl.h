/*
 * Declares the adapter between the domain's settings interface and the data layer's sources.
 * Callers hold it as a domain repository and see only domain types, while the two injected sources
 * do the work. It has no state besides these two pointers, so its answers depend entirely on the
 * sources.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::data {

// A forward declaration is enough for shared pointers; the full type is needed only where the
// calls are made.
class SettingsDataSource;

// The domain's settings repository: everything goes to the "remote" source, except the
// notification settings, which only the "mock" source supplies.
class SettingsRepositoryImpl final : public domain::SettingsRepository {
public:
    // Both parameters have the same type, so swapped arguments would compile and send the account
    // calls to the mock.
    SettingsRepositoryImpl(std::shared_ptr<SettingsDataSource> remote, std::shared_ptr<SettingsDataSource> mock);

    QCoro::Task<shared::Result<domain::UserModel>> fetchUser() override;
    QCoro::Task<shared::Result<domain::SettingsModel>> fetchSettingsUser() override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::TagsModel>>> fetchTags(
        domain::QueryMap query) override;
    QCoro::Task<shared::Result<bool>> createTags(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> deleteTags(qint64 tagId) override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::AccessIpModel>>> fetchAccessIp(
        domain::QueryMap query) override;
    QCoro::Task<shared::Result<bool>> createAccessIp(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> deleteAccessIp(qint64 accessIpId) override;
    QCoro::Task<shared::Result<QList<domain::FAQModel>>> fetchFAQ(domain::QueryMap query) override;
    QCoro::Task<shared::Result<bool>> updatePassword(domain::BodyMap body) override;
    QCoro::Task<shared::Result<bool>> deleteAccount() override;
    QCoro::Task<shared::Result<QString>> fetchProtocol() override;
    // The name must match the domain interface letter for letter, or override fails to compile.
    QCoro::Task<shared::Result<bool>> changeProtokol(QString protocolLabel) override;
    QCoro::Task<shared::Result<bool>> fetchFlagPushNotification() override;
    QCoro::Task<shared::Result<bool>> changeFlagPushNotification(bool enabled) override;
    QCoro::Task<shared::Result<QList<domain::ProxyCheckResultModel>>> checkProxy(
        QList<domain::CheckProxyModel> proxies) override;
    QCoro::Task<shared::Result<QList<domain::CheckResultSpeedModel>>> checkSpeed(
        QList<domain::ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol) override;

private:
    // Shared ownership: the sources live at least as long as this repository.
    std::shared_ptr<SettingsDataSource> _remote;
    std::shared_ptr<SettingsDataSource> _mock;
};

} // namespace tervane::data
