#include "data/local_db/local_proxy_repository_impl.h"

#include "data/local_db/app_database.h"
#include "data/local_db/local_entities.h"
#include "data/local_db/local_proxy_errors.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/preference_keys.h"
#include "shared/enums/shared_enums.h"
#include "shared/logging/log.h"

#include <QSet>

#include <stdexcept>

namespace tervane::data {

using domain::LocalProxyAuthenticationMethod;
using domain::LocalProxyModel;

namespace {

const QString logger = QStringLiteral("LocalProxyRepository");

void requirePassword(const LocalProxyModel &proxy, const QString &password)
{
    if (proxy.authenticationMethod != LocalProxyAuthenticationMethod::ipAddress && password.isEmpty())
        throw std::invalid_argument(
            "Invalid argument (password): a password is required for this authentication method");
}

LocalProxyStateError notFound(qint64 localId)
{
    return LocalProxyStateError(QStringLiteral("Local proxy %1 was not found").arg(localId));
}

// UTC with milliseconds and the "Z" suffix, so that the text names the same instant wherever it
// is read.
QString isoText(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODateWithMs);
}

// A text without a zone is the local time of the device that wrote it.
QDateTime parseIsoDate(const QString &text, const char *field)
{
    QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!date.isValid())
        throw std::invalid_argument(std::string("Invalid argument (") + field + "): not an ISO 8601 date and time");
    return date.toUTC();
}

} // namespace

LocalProxyRepositoryImpl::LocalProxyRepositoryImpl(
    std::shared_ptr<AppDatabase> database, std::shared_ptr<AppPreferences> preferences)
    : _database(std::move(database))
    , _preferences(std::move(preferences))
{
}

LocalProxyModel LocalProxyRepositoryImpl::toModel(const LocalProxyLocal &record)
{
    return LocalProxyModel{
        .localId = record.id,
        .name = record.name,
        .host = record.host,
        .port = record.port,
        .protocol = shared::enumFromName<shared::TypeProxyEnum>(record.protocol).value_or(shared::TypeProxyEnum::http),
        .authenticationMethod = shared::enumFromName<LocalProxyAuthenticationMethod>(record.authenticationMethod)
                                    .value_or(LocalProxyAuthenticationMethod::credentials),
        .username = record.username,
        .secretId = record.secretId,
        .publicIp = record.publicIp,
        .countryCode = record.countryCode,
        .createdAt = isoText(record.createdAt),
        .updatedAt = isoText(record.updatedAt),
    };
}

LocalProxyLocal LocalProxyRepositoryImpl::toRecord(const LocalProxyModel &model, const QString &secretId)
{
    return LocalProxyLocal{
        .id = model.localId,
        .name = model.name,
        .host = model.host,
        .port = model.port,
        .protocol = shared::enumName(model.protocol),
        .authenticationMethod = shared::enumName(model.authenticationMethod),
        .username = model.username,
        .secretId = secretId,
        .publicIp = model.publicIp,
        .countryCode = model.countryCode,
        .createdAt = parseIsoDate(model.createdAt, "createdAt"),
        .updatedAt = parseIsoDate(model.updatedAt, "updatedAt"),
    };
}

QCoro::Task<QList<LocalProxyModel>> LocalProxyRepositoryImpl::fetchAll()
{
    // Every record the user made is listed; one whose password is missing or cannot be read asks
    // for it when it is used (its password is read only then).
    QList<LocalProxyModel> proxies;
    for (const auto &record : _database->getAllLocalProxies())
        proxies.append(toModel(record));
    co_return proxies;
}

QCoro::Task<LocalProxyModel> LocalProxyRepositoryImpl::create(LocalProxyModel proxy, QString password)
{
    requirePassword(proxy, password);
    LocalProxyLocal record = toRecord(proxy, QString());
    // A stale id must never overwrite a stored proxy.
    record.id = 0;
    if (proxy.authenticationMethod == LocalProxyAuthenticationMethod::ipAddress) {
        _database->saveLocalProxy(record);
        co_return toModel(record);
    }

    // The password is written before the record that names it: a kill in between leaves a
    // password no record names, which the start-up sweep removes, never a record without it.
    record.id = _database->reserveLocalProxyId();
    record.secretId = keys::localProxySecret(record.id);
    const auto pending = _pendingSecrets;
    pending->insert(record.secretId);
    bool secretWritten = false;
    std::exception_ptr failure;
    try {
        secretWritten = co_await _preferences->saveLocalProxySecret(record.secretId, password);
        if (secretWritten)
            _database->saveLocalProxy(record);
    } catch (...) {
        failure = std::current_exception();
    }
    pending->remove(record.secretId);
    if (secretWritten && !failure)
        co_return toModel(record);

    // The record could not be stored: its password goes too (or the sweep takes it).
    if (secretWritten)
        co_await removeSecret(record.secretId);
    if (failure)
        std::rethrow_exception(failure);
    throw LocalProxyStateError(QStringLiteral("Local proxy secret was not saved"));
}

QCoro::Task<LocalProxyModel> LocalProxyRepositoryImpl::update(LocalProxyModel proxy, QString password)
{
    requirePassword(proxy, password);
    const auto old = _database->getLocalProxy(proxy.localId);
    if (!old)
        throw notFound(proxy.localId);

    if (proxy.authenticationMethod == LocalProxyAuthenticationMethod::ipAddress) {
        // The record first: a kill before the password is removed leaves a password that no
        // record names, which the start-up sweep removes.
        LocalProxyLocal record = toRecord(proxy, QString());
        _database->saveLocalProxy(record);
        bool secretRemoved = true;
        if (!old->secretId.isEmpty())
            secretRemoved = co_await removeSecret(old->secretId);
        if (!secretRemoved) {
            LocalProxyLocal previous = *old;
            _database->saveLocalProxy(previous);
            throw LocalProxyStateError(QStringLiteral("Local proxy secret was not removed"));
        }
        co_return toModel(record);
    }

    // The password already stored: the record keeps its key, so that only a changed password is
    // a changed secret (a connected proxy that is only renamed is not connected again).
    if (!old->secretId.isEmpty() && co_await storesPassword(old->secretId, password)) {
        LocalProxyLocal record = toRecord(proxy, old->secretId);
        _database->saveLocalProxy(record);
        co_return toModel(record);
    }

    // The new password goes under the key the old record does not name; storing the record is
    // the one step that switches fields and password together. Until then the old pair stands.
    const QString key = keys::otherLocalProxySecret(proxy.localId, old->secretId);
    // Converted before the password is written: a model with unreadable dates fails here.
    LocalProxyLocal record = toRecord(proxy, key);
    const bool secretSaved = co_await _preferences->saveLocalProxySecret(key, password);
    if (!secretSaved)
        throw LocalProxyStateError(QStringLiteral("Local proxy secret was not saved"));

    std::exception_ptr failure;
    try {
        _database->saveLocalProxy(record);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The old record and its password are untouched; only the new password goes.
        co_await removeSecret(key);
        std::rethrow_exception(failure);
    }
    if (!old->secretId.isEmpty() && old->secretId != key && !co_await removeSecret(old->secretId))
        shared::Log::w(
            QStringLiteral("The replaced password of local proxy %1 stays until the start-up sweep").arg(proxy.localId),
            logger);
    co_return toModel(record);
}

QCoro::Task<bool> LocalProxyRepositoryImpl::storesPassword(QString secretId, QString password)
{
    // A password that cannot be read counts as another one: it is written anew.
    try {
        co_return co_await fetchPassword(std::move(secretId)) == password;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<LocalProxyModel> LocalProxyRepositoryImpl::updateEgressIdentity(
    QString countryCode, qint64 localId, QString publicIp)
{
    auto record = _database->getLocalProxy(localId);
    if (!record)
        throw notFound(localId);
    record->publicIp = publicIp;
    record->countryCode = countryCode;
    _database->saveLocalProxy(*record);
    co_return toModel(*record);
}

QCoro::Task<> LocalProxyRepositoryImpl::deleteProxy(qint64 localId)
{
    const auto record = _database->getLocalProxy(localId);
    if (!record)
        co_return;

    // The record goes first: a kill before its password is removed leaves a password no record
    // names, which the start-up sweep removes, never a listed proxy without its password.
    if (!_database->deleteLocalProxy(localId)) {
        if (!record->secretId.isEmpty())
            throw LocalProxyStateError(QStringLiteral("Local proxy was not removed"));
        co_return;
    }
    // A password that cannot be read is removed all the same.
    if (!record->secretId.isEmpty() && !co_await removeSecret(record->secretId))
        shared::Log::w(
            QStringLiteral("The password of deleted local proxy %1 stays until the start-up sweep").arg(localId),
            logger);
}

QCoro::Task<std::optional<QString>> LocalProxyRepositoryImpl::fetchPassword(QString secretId)
{
    std::optional<QString> password;
    try {
        password = co_await _preferences->getLocalProxySecret(secretId);
    } catch (const EncryptedValueException &) {
        shared::Log::w(QStringLiteral("A local proxy password cannot be read"), logger);
        password.reset();
    }
    if (password && password->isEmpty())
        password.reset();
    co_return password;
}

QCoro::Task<std::optional<domain::SelectedProxySource>> LocalProxyRepositoryImpl::fetchSelectedSource()
{
    const auto stored = _preferences->selectedProxySource();
    if (!stored)
        co_return std::nullopt;
    co_return shared::enumFromName<domain::SelectedProxySource>(*stored).value_or(domain::SelectedProxySource::remote);
}

QCoro::Task<bool> LocalProxyRepositoryImpl::saveSelectedSource(domain::SelectedProxySource source)
{
    co_return co_await _preferences->saveSelectedProxySource(shared::enumName(source));
}

QCoro::Task<std::optional<qint64>> LocalProxyRepositoryImpl::fetchSelectedId()
{
    co_return _preferences->idSelectedLocalProxy();
}

QCoro::Task<bool> LocalProxyRepositoryImpl::saveSelectedId(std::optional<qint64> localId)
{
    if (localId)
        co_return co_await _preferences->saveIdSelectedLocalProxy(*localId);
    // Nothing stored is already the state asked for.
    if (!_preferences->idSelectedLocalProxy())
        co_return true;
    co_return co_await _preferences->removeIdSelectedLocalProxy();
}

QCoro::Task<int> LocalProxyRepositoryImpl::sweepOrphans(KeyStorageAnswers keyStorageAnswers)
{
    if (!_preferences->loadedCleanly()) {
        shared::Log::w(QStringLiteral("The preferences did not load cleanly; no local proxy password is removed"),
                       logger);
        co_return 0;
    }
    bool answers = false;
    if (keyStorageAnswers)
        answers = co_await keyStorageAnswers();
    if (!answers) {
        shared::Log::w(QStringLiteral("The key storage does not answer; no local proxy password is removed"), logger);
        co_return 0;
    }
    // Only passwords go, and only those no record names: a record the user made is never removed
    // because its password is missing (it asks for one when used).
    QSet<QString> named;
    for (const auto &record : _database->getAllLocalProxies()) {
        if (!record.secretId.isEmpty())
            named.insert(record.secretId);
    }
    int removed = 0;
    for (const QString &key : _preferences->localProxySecretKeys()) {
        // A create in progress has written its password and not yet its record.
        if (named.contains(key) || _pendingSecrets->contains(key))
            continue;
        if (co_await _preferences->removeLocalProxySecret(key)) {
            ++removed;
            shared::Log::w(QStringLiteral("A local proxy password without its proxy was removed"), logger);
        }
    }
    co_return removed;
}

QCoro::Task<bool> LocalProxyRepositoryImpl::removeSecret(QString key)
{
    bool stored = true;
    try {
        stored = (co_await _preferences->getLocalProxySecret(key)).has_value();
    } catch (const EncryptedValueException &) {
        stored = true;
    }
    if (!stored) {
        // An empty entry may still be there; clear it, but there is nothing to fail on.
        co_await _preferences->removeLocalProxySecret(key);
        co_return true;
    }
    co_return co_await _preferences->removeLocalProxySecret(key);
}

} // namespace tervane::data
