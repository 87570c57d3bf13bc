#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <functional>
#include <memory>

namespace tervane::data {

class AppDatabase;
class AppPreferences;
struct LocalProxyLocal;

// Local proxies: the records in the local database, each password in the encrypted preferences
// under the key its record names ("TervaneLocalProxySecret:<id>", or that key with ":1" after a
// password change), and which source and local proxy are selected. Nothing is cached. The record
// and its password never disagree: a failed step puts back what was there, and the writes come
// in an order in which a killed process leaves either the old or the new proxy, plus at most a
// record without its password or a password without its record, which sweepOrphans removes.
// Failures: std::invalid_argument for a missing password, LocalProxyStateError for the states
// the user can meet, and the database's and preferences' own errors.
class LocalProxyRepositoryImpl final : public domain::LocalProxyRepository {
public:
    LocalProxyRepositoryImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<AppPreferences> preferences);

    // Oldest first. A proxy that needs a password is listed only when its password is stored
    // and readable; one whose stored password cannot be read is left out (logged), the others
    // are listed all the same.
    QCoro::Task<QList<domain::LocalProxyModel>> fetchAll() override;
    // Always a new record, whatever localId the model carries.
    QCoro::Task<domain::LocalProxyModel> create(domain::LocalProxyModel proxy, QString password) override;
    QCoro::Task<domain::LocalProxyModel> update(domain::LocalProxyModel proxy, QString password) override;
    // Keeps updatedAt.
    QCoro::Task<domain::LocalProxyModel> updateEgressIdentity(
        QString countryCode, qint64 localId, QString publicIp) override;
    // An unknown id does nothing. A password that cannot be read does not keep its proxy.
    QCoro::Task<> deleteProxy(qint64 localId) override;
    // Nothing when no password (or an unreadable one) is stored under the key.
    QCoro::Task<std::optional<QString>> fetchPassword(QString secretId) override;
    QCoro::Task<std::optional<domain::SelectedProxySource>> fetchSelectedSource() override;
    QCoro::Task<bool> saveSelectedSource(domain::SelectedProxySource source) override;
    QCoro::Task<std::optional<qint64>> fetchSelectedId() override;
    QCoro::Task<bool> saveSelectedId(std::optional<qint64> localId) override;

    [[nodiscard]] static domain::LocalProxyModel toModel(const LocalProxyLocal &record);
    // The model's dates are ISO 8601 texts; one that does not parse is an invalid argument.
    [[nodiscard]] static LocalProxyLocal toRecord(const domain::LocalProxyModel &model, const QString &secretId);

    // Whether the key storage answered at this start (the caller knows how to ask it).
    using KeyStorageAnswers = std::function<QCoro::Task<bool>()>;
    // Run once at start-up, before the list is read: removes every record that needs a password
    // and has none stored (one stored but unreadable stays), and every password no record names.
    // Removes nothing unless the preferences loaded cleanly and the key storage answers: otherwise
    // a password may be missing only for now, or lost with a damaged file while its proxy is
    // still wanted. Returns how many were removed.
    QCoro::Task<int> sweepOrphans(KeyStorageAnswers keyStorageAnswers);

private:
    // Removes the password under the key; true also when nothing was stored there.
    QCoro::Task<bool> removeSecret(QString key);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<AppPreferences> _preferences;
};

} // namespace tervane::data
