#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::data {

class AppDatabase;
class AppPreferences;
struct LocalProxyLocal;

// Local proxies: the records in the local database, each password in the encrypted preferences
// under the key its record names ("TervaneLocalProxySecret:<id>", or that key with ":1" after a
// password change), and which source and local proxy are selected. Nothing is cached. The record
// and its password never disagree: a failed step puts back what was there, and a password is
// written before the record that names it and removed after it, so a killed process leaves
// either the old or the new proxy, plus at most a password no record names, which sweepOrphans
// removes. A record is never removed for want of its password.
// Failures: std::invalid_argument for a missing password, LocalProxyStateError for the states
// the user can meet, and the database's and preferences' own errors.
class LocalProxyRepositoryImpl final : public domain::LocalProxyRepository {
public:
    LocalProxyRepositoryImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<AppPreferences> preferences);

    // Oldest first, every record: one whose password is missing or cannot be read is listed too,
    // and asks for its password when used.
    QCoro::Task<QList<domain::LocalProxyModel>> fetchAll() override;
    // Always a new record, whatever localId the model carries.
    QCoro::Task<domain::LocalProxyModel> create(domain::LocalProxyModel proxy, QString password) override;
    QCoro::Task<domain::LocalProxyModel> update(domain::LocalProxyModel proxy, QString password) override;
    // Keeps updatedAt.
    QCoro::Task<domain::LocalProxyModel> updateEgressIdentity(
        QString countryCode, qint64 localId, QString publicIp) override;
    // An unknown id does nothing. A password that cannot be read does not keep its proxy. The
    // record goes first, then its password.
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
    // Run once at start-up: removes every password that no record names (and no create in
    // progress is about to name); records are never removed. Removes nothing unless the
    // preferences loaded cleanly and the key storage answers. Returns how many were removed.
    QCoro::Task<int> sweepOrphans(KeyStorageAnswers keyStorageAnswers);

private:
    // Removes the password under the key; true also when nothing was stored there.
    QCoro::Task<bool> removeSecret(QString key);
    // Whether the key holds this very password.
    QCoro::Task<bool> storesPassword(QString secretId, QString password);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<AppPreferences> _preferences;
    // Keys whose password a create has written and whose record it has not stored yet.
    std::shared_ptr<QSet<QString>> _pendingSecrets = std::make_shared<QSet<QString>>();
};

} // namespace tervane::data
