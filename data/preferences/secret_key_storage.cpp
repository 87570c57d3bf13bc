#include "data/preferences/secret_key_storage.h"

#include "data/preferences/aes_ctr_cipher.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/pending_outcome.h"
#include "shared/logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>

#include <functional>
#include <utility>

// GLib uses "signals" as a field name; this file declares no Qt signals.
#undef signals
#include <libsecret/secret.h>

namespace tervane::data {

namespace {
const QString keyStorageLog = QStringLiteral("Preferences");

constexpr auto keyFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const SecretSchema *keySchema()
{
    static const SecretSchema schema = {
        "com.tervane.client.PreferencesKey",
        SECRET_SCHEMA_NONE,
        {
            // An earlier version's item: named by the preferences file's path.
            {"preferences", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"key-id", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SecretSchemaAttributeType(0)},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// A stored text that holds no key is damaged, not absent: it is kept as it is (it may be
// recovered) and never taken for "no key".
QByteArray decodeKey(const QByteArray &text, const QString &where)
{
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32) {
        shared::Log::e(QStringLiteral("The %1 holds no valid key").arg(where), keyStorageLog);
        throw KeyStorageUnavailable(QStringLiteral("the %1 holds no valid key").arg(where).toStdString(),
                                    KeyTrouble::damaged);
    }
    return decoded.decoded;
}

struct GErrorDeleter {
    void operator()(GError *error) const { g_error_free(error); }
};
} // namespace

KeyFileStorage::KeyFileStorage(QString filePath)
    : _filePath(std::move(filePath))
{
}

std::optional<QByteArray> KeyFileStorage::read() const
{
    QFile file(_filePath);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw KeyStorageUnavailable("cannot read the key file: " + file.errorString().toStdString());
    return decodeKey(file.readAll(), description());
}

QCoro::Task<std::optional<QByteArray>> KeyFileStorage::load()
{
    co_return read();
}

QCoro::Task<bool> KeyFileStorage::store(QByteArray key)
{
    // Whatever is there, a key or a damaged one, is never replaced.
    if (QFileInfo::exists(_filePath)) {
        shared::Log::e(QStringLiteral("The key file %1 is there already; it is never replaced").arg(_filePath),
                       keyStorageLog);
        co_return false;
    }
    const QDir dir = QFileInfo(_filePath).absoluteDir();
    if (!dir.exists()) {
        if (!QDir().mkpath(dir.path()))
            co_return false;
        QFile::setPermissions(dir.path(), keyFileMode | QFileDevice::ExeOwner);
    }
    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly))
        co_return false;
    file.setPermissions(keyFileMode);
    const QByteArray text = key.toBase64();
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        co_return false;
    }
    co_return file.commit();
}

QString KeyFileStorage::description() const
{
    return QStringLiteral("key file %1").arg(_filePath);
}

namespace {

QString answerText(SecretService::Answer answer)
{
    switch (answer) {
    case SecretService::Answer::present: return QStringLiteral("present");
    case SecretService::Answer::absent: return QStringLiteral("absent");
    case SecretService::Answer::locked: return QStringLiteral("locked");
    case SecretService::Answer::dismissed: return QStringLiteral("unlock dismissed");
    case SecretService::Answer::unavailable: return QStringLiteral("unavailable");
    }
    return {};
}

SecretService::Lookup failed(SecretService::Answer answer, const GError *error)
{
    return {answer, {}, error != nullptr ? QString::fromUtf8(error->message) : QString(), false};
}

GHashTable *attributesOf(const SecretService::Item &item)
{
    const QByteArray attribute = item.attribute.toUtf8();
    const QByteArray value = item.value.toUtf8();
    return secret_attributes_build(keySchema(), attribute.constData(), value.constData(), nullptr);
}

// Runs a blocking libsecret call on a pool thread; the event loop goes on until it answers.
QCoro::Task<SecretService::Lookup> offTheEventLoop(std::function<SecretService::Lookup()> call)
{
    const auto answer = std::make_shared<PendingOutcome<SecretService::Lookup>>();
    // The event loop's thread object lives as long as that thread, so the answer can always be
    // posted to it.
    QThread *const loopThread = QThread::currentThread();
    QThreadPool::globalInstance()->start([answer, loopThread, call = std::move(call)] {
        SecretService::Lookup found = call();
        // Settled on the event loop's thread, where the waiting coroutine runs.
        QMetaObject::invokeMethod(loopThread, [answer, found] { answer->settle(found); }, Qt::QueuedConnection);
    });
    co_return co_await *answer;
}

struct ServiceDeleter {
    void operator()(::SecretService *service) const { g_object_unref(service); }
};
using ServicePointer = std::unique_ptr<::SecretService, ServiceDeleter>;

ServicePointer connectedService(std::unique_ptr<GError, GErrorDeleter> &error)
{
    GError *rawError = nullptr;
    ::SecretService *service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &rawError);
    error.reset(rawError);
    return ServicePointer(service);
}

// The collections that are locked now; each holds a reference.
GList *lockedCollections(::SecretService *service)
{
    GList *locked = nullptr;
    GList *collections = secret_service_get_collections(service);
    for (GList *each = collections; each != nullptr; each = each->next) {
        auto *collection = static_cast<SecretCollection *>(each->data);
        if (secret_collection_get_locked(collection))
            locked = g_list_append(locked, g_object_ref(collection));
    }
    g_list_free_full(collections, g_object_unref);
    return locked;
}

SecretService::Lookup lookupNow(const SecretService::Item &item)
{
    using Answer = SecretService::Answer;
    using Lookup = SecretService::Lookup;

    std::unique_ptr<GError, GErrorDeleter> error;
    const ServicePointer service = connectedService(error);
    if (!service)
        return failed(Answer::unavailable, error.get());
    GError *rawError = nullptr;
    GHashTable *attributes = attributesOf(item);
    // Searched without unlocking, so a locked item is told apart from a missing one.
    GList *items =
        secret_service_search_sync(service.get(), keySchema(), attributes, SECRET_SEARCH_ALL, nullptr, &rawError);
    g_hash_table_unref(attributes);
    error.reset(rawError);
    rawError = nullptr;
    if (error)
        return failed(Answer::unavailable, error.get());
    if (!items) {
        // Some services leave the items of a locked collection out of a search.
        GList *locked = lockedCollections(service.get());
        const bool anyLocked = locked != nullptr;
        g_list_free_full(locked, g_object_unref);
        return {Answer::absent, {}, {}, anyLocked};
    }
    Lookup result;
    auto *found = static_cast<SecretItem *>(items->data);
    if (secret_item_get_locked(found)) {
        result = {Answer::locked, {}, {}, false};
    } else {
        const gboolean loaded = secret_item_load_secret_sync(found, nullptr, &rawError);
        error.reset(rawError);
        SecretValue *value = loaded ? secret_item_get_secret(found) : nullptr;
        if (!value) {
            result = failed(Answer::locked, error.get());
        } else {
            gsize length = 0;
            const gchar *bytes = secret_value_get(value, &length);
            result = {Answer::present, QByteArray(bytes, static_cast<qsizetype>(length)), {}, false};
            secret_value_unref(value);
        }
    }
    g_list_free_full(items, g_object_unref);
    return result;
}

SecretService::Lookup unlockNow()
{
    using Answer = SecretService::Answer;
    std::unique_ptr<GError, GErrorDeleter> error;
    const ServicePointer service = connectedService(error);
    if (!service)
        return failed(Answer::unavailable, error.get());
    GList *locked = lockedCollections(service.get());
    if (!locked)
        return {Answer::present, {}, {}, false};
    GError *rawError = nullptr;
    GList *unlocked = nullptr;
    // Shows the desktop's unlock prompt; returns once the user has answered it.
    secret_service_unlock_sync(service.get(), locked, nullptr, &unlocked, &rawError);
    error.reset(rawError);
    const bool anyUnlocked = unlocked != nullptr;
    g_list_free_full(unlocked, g_object_unref);
    g_list_free_full(locked, g_object_unref);
    if (error)
        return failed(Answer::locked, error.get());
    return {anyUnlocked ? Answer::present : Answer::dismissed, {}, {}, false};
}

SecretService::Lookup storeNow(const SecretService::Item &item, const QByteArray &secret)
{
    using Answer = SecretService::Answer;
    GError *rawError = nullptr;
    GHashTable *attributes = attributesOf(item);
    const gboolean stored =
        secret_password_storev_sync(keySchema(), attributes, SECRET_COLLECTION_DEFAULT, "Tervane preferences key",
                                    secret.constData(), nullptr, &rawError);
    g_hash_table_unref(attributes);
    std::unique_ptr<GError, GErrorDeleter> error(rawError);
    if (error)
        return failed(Answer::unavailable, error.get());
    // Without an error a refused store is a dismissed unlock prompt of the collection.
    return {stored ? Answer::present : Answer::dismissed, {}, {}, false};
}

SecretService::Lookup removeNow(const SecretService::Item &item)
{
    using Answer = SecretService::Answer;
    GError *rawError = nullptr;
    GHashTable *attributes = attributesOf(item);
    const gboolean removed = secret_password_clearv_sync(keySchema(), attributes, nullptr, &rawError);
    g_hash_table_unref(attributes);
    std::unique_ptr<GError, GErrorDeleter> error(rawError);
    if (error)
        return failed(Answer::unavailable, error.get());
    return {removed ? Answer::present : Answer::absent, {}, {}, false};
}

} // namespace

// The calls are named before they are awaited: g++ 12 may destroy a temporary of a co_await
// expression twice.
QCoro::Task<SecretService::Lookup> LibsecretService::lookup(Item item)
{
    std::function<Lookup()> call = [item] { return lookupNow(item); };
    auto answer = offTheEventLoop(std::move(call));
    co_return co_await std::move(answer);
}

QCoro::Task<SecretService::Lookup> LibsecretService::unlock()
{
    std::function<Lookup()> call = [] { return unlockNow(); };
    auto answer = offTheEventLoop(std::move(call));
    co_return co_await std::move(answer);
}

QCoro::Task<SecretService::Lookup> LibsecretService::store(Item item, QByteArray secret)
{
    std::function<Lookup()> call = [item, secret] { return storeNow(item, secret); };
    auto answer = offTheEventLoop(std::move(call));
    co_return co_await std::move(answer);
}

QCoro::Task<SecretService::Lookup> LibsecretService::remove(Item item)
{
    std::function<Lookup()> call = [item] { return removeNow(item); };
    auto answer = offTheEventLoop(std::move(call));
    co_return co_await std::move(answer);
}

namespace {
const QString keyIdKey = QStringLiteral("randomKeyId");
const QString keyIdAttribute = QStringLiteral("key-id");
const QString legacyAttribute = QStringLiteral("preferences");

// Hidden from view until a collection is unlocked: the item may be there all the same.
bool mayBeHidden(const SecretService::Lookup &found)
{
    return found.answer == SecretService::Answer::locked
           || (found.answer == SecretService::Answer::absent && found.lockedCollection);
}

KeyStorageUnavailable unavailableBecause(const SecretService::Lookup &found)
{
    QString answer = answerText(found.answer);
    if (found.answer == SecretService::Answer::absent)
        answer = QStringLiteral("hidden in a locked collection");
    const KeyTrouble trouble =
        found.answer == SecretService::Answer::unavailable ? KeyTrouble::missing : KeyTrouble::locked;
    return KeyStorageUnavailable(
        QStringLiteral("secret service %1 %2").arg(answer, found.detail).trimmed().toStdString(), trouble);
}
} // namespace

SecretServiceKeyStorage::SecretServiceKeyStorage(std::shared_ptr<SecretService> service,
                                                 std::shared_ptr<KeyValueStore> preferences,
                                                 QString preferencesFilePath)
    : _service(std::move(service))
    , _preferences(std::move(preferences))
    , _preferencesFilePath(std::move(preferencesFilePath))
{
}

std::optional<QString> SecretServiceKeyStorage::keyId() const
{
    auto id = _preferences->getString(keyIdKey);
    if (id && id->isEmpty())
        id.reset();
    return id;
}

std::optional<QString> SecretServiceKeyStorage::ensureKeyId()
{
    if (auto id = keyId())
        return id;
    // Stored before the item that it names, so no item is ever made under an id nobody knows.
    const QString id = QString::fromLatin1(AesCtrCipher::randomBytes(16).toHex());
    if (!_preferences->setString(keyIdKey, id)) {
        shared::Log::e(QStringLiteral("The id of the key's keyring item could not be stored"), keyStorageLog);
        return std::nullopt;
    }
    return id;
}

bool SecretServiceKeyStorage::startAfresh()
{
    const QString id = QString::fromLatin1(AesCtrCipher::randomBytes(16).toHex());
    return _preferences->setString(keyIdKey, id);
}

SecretService::Item SecretServiceKeyStorage::legacyItem() const
{
    return {legacyAttribute, _preferencesFilePath};
}

QCoro::Task<SecretService::Lookup> SecretServiceKeyStorage::lookupUnlocked(SecretService::Item item, bool &prompted)
{
    // Every task is named before it is awaited: g++ 12 may destroy a temporary of a co_await
    // expression twice.
    const auto service = _service;
    auto first = service->lookup(item);
    SecretService::Lookup found = co_await std::move(first);
    if (!mayBeHidden(found) || prompted)
        co_return found;
    prompted = true;
    auto unlocking = service->unlock();
    const SecretService::Lookup unlocked = co_await std::move(unlocking);
    if (unlocked.answer != SecretService::Answer::present)
        co_return unlocked;
    auto again = service->lookup(item);
    found = co_await std::move(again);
    co_return found;
}

QCoro::Task<std::optional<QByteArray>> SecretServiceKeyStorage::load()
{
    bool prompted = false;
    const std::optional<QString> id = keyId();
    SecretService::Lookup found;
    found.answer = SecretService::Answer::absent;
    if (id) {
        const SecretService::Item item{keyIdAttribute, *id};
        auto looking = lookupUnlocked(item, prompted);
        found = co_await std::move(looking);
        if (found.answer == SecretService::Answer::present)
            co_return decodeKey(found.secret, description());
    }
    if (found.answer == SecretService::Answer::absent && !found.lockedCollection) {
        // An earlier version named the item by the preferences file's path.
        const SecretService::Item legacy = legacyItem();
        auto looking = lookupUnlocked(legacy, prompted);
        found = co_await std::move(looking);
        if (found.answer == SecretService::Answer::present) {
            auto moving = moveLegacyKey(found.secret);
            co_return co_await std::move(moving);
        }
    }
    if (found.answer == SecretService::Answer::absent && !found.lockedCollection)
        co_return std::nullopt;
    throw unavailableBecause(found);
}

QCoro::Task<std::optional<QByteArray>> SecretServiceKeyStorage::moveLegacyKey(QByteArray text)
{
    const QByteArray key = decodeKey(text, description());
    // Moved to the id once; until the move succeeds the old item goes on serving.
    auto storing = store(key);
    if (co_await std::move(storing)) {
        const auto service = _service;
        auto removing = service->remove(legacyItem());
        const SecretService::Lookup removed = co_await std::move(removing);
        if (removed.answer != SecretService::Answer::present)
            shared::Log::w(
                QStringLiteral("The earlier keyring item of the key stays (%1)").arg(answerText(removed.answer)),
                keyStorageLog);
        else
            shared::Log::i(QStringLiteral("The key's keyring item is now named by its id"), keyStorageLog);
    }
    co_return key;
}

QCoro::Task<bool> SecretServiceKeyStorage::store(QByteArray key)
{
    const auto service = _service;
    const std::optional<QString> id = ensureKeyId();
    if (!id)
        co_return false;
    const SecretService::Item item{keyIdAttribute, *id};
    const QByteArray text = key.toBase64();
    // libsecret replaces an item with the same attributes: a key that is there is never asked
    // to make room for another. Asked without unlocking: a locked collection may hide one.
    auto looking = service->lookup(item);
    const SecretService::Lookup existing = co_await std::move(looking);
    if (existing.answer == SecretService::Answer::present && existing.secret.trimmed() == text)
        co_return true;
    if (existing.answer != SecretService::Answer::absent || existing.lockedCollection) {
        shared::Log::e(QStringLiteral("No new key in the secret service: it is %1")
                           .arg(existing.lockedCollection ? QStringLiteral("locked") : answerText(existing.answer)),
                       keyStorageLog);
        co_return false;
    }
    auto storing = service->store(item, text);
    const SecretService::Lookup stored = co_await std::move(storing);
    if (stored.answer != SecretService::Answer::present) {
        shared::Log::e(QStringLiteral("The secret service refused the key (%1) %2")
                           .arg(answerText(stored.answer), stored.detail),
                       keyStorageLog);
        co_return false;
    }
    co_return true;
}

QString SecretServiceKeyStorage::description() const
{
    return QStringLiteral("secret service");
}

namespace {
const QString placeKey = QStringLiteral("randomKeyPlace");
// The key file's name when it is not the usual one (a start afresh beside a damaged file).
const QString keyFileNameKey = QStringLiteral("randomKeyFile");

QString placeName(RememberedKeyStorage::Place place)
{
    return place == RememberedKeyStorage::Place::secretService ? QStringLiteral("secretService")
                                                               : QStringLiteral("keyFile");
}
} // namespace

RememberedKeyStorage::RememberedKeyStorage(std::shared_ptr<KeyValueStore> preferences,
                                           std::shared_ptr<SecretKeyStorage> secretService,
                                           std::shared_ptr<KeyFileStorage> keyFile)
    : _preferences(std::move(preferences))
    , _secretService(std::move(secretService))
    , _keyFile(std::move(keyFile))
{
    // Only a plain file name beside the usual one is taken: the preferences name no other place.
    if (const auto name = _preferences->getString(keyFileNameKey);
        name && !name->isEmpty() && !name->contains(QLatin1Char('/')) && !name->startsWith(QLatin1Char('.')))
        _keyFile->setFilePath(QFileInfo(_keyFile->filePath()).absoluteDir().filePath(*name));
}

std::optional<RememberedKeyStorage::Place> RememberedKeyStorage::rememberedPlace() const
{
    const auto stored = _preferences->getString(placeKey);
    if (!stored)
        return std::nullopt;
    for (const Place place : {Place::secretService, Place::keyFile}) {
        if (*stored == placeName(place))
            return place;
    }
    return std::nullopt;
}

SecretKeyStorage *RememberedKeyStorage::storageAt(Place place) const
{
    return place == Place::keyFile ? static_cast<SecretKeyStorage *>(_keyFile.get()) : _secretService.get();
}

bool RememberedKeyStorage::remember(Place place)
{
    if (rememberedPlace() == place)
        return true;
    if (_preferences->setString(placeKey, placeName(place)))
        return true;
    shared::Log::w(QStringLiteral("The place of the key could not be remembered"), keyStorageLog);
    return false;
}

QCoro::Task<> RememberedKeyStorage::moveIntoSecretService(QByteArray key)
{
    const auto secretService = _secretService;
    if (!secretService)
        co_return;
    auto storing = secretService->store(key);
    if (!co_await std::move(storing))
        co_return;
    // The file goes only once the keyring holds the key and the preferences say so.
    if (!remember(Place::secretService))
        co_return;
    const QString file = _keyFile->filePath();
    if (QFile::remove(file))
        shared::Log::i(QStringLiteral("The preferences key moved from %1 into the secret service").arg(file),
                       keyStorageLog);
    else
        shared::Log::w(QStringLiteral("The key moved into the secret service; %1 could not be removed").arg(file),
                       keyStorageLog);
}

QCoro::Task<std::optional<QByteArray>> RememberedKeyStorage::load()
{
    const auto place = rememberedPlace();
    if (place == Place::secretService) {
        if (!_secretService)
            throw KeyStorageUnavailable("the key is kept in the secret service, which is not used here");
        co_return co_await _secretService->load();
    }
    // Remembered in the file, or nothing remembered and a file there: the file's key, moved into
    // the secret service when it takes it.
    if (place == Place::keyFile || QFileInfo::exists(_keyFile->filePath())) {
        const std::optional<QByteArray> key = co_await _keyFile->load();
        if (!key)
            co_return key;
        if (!place)
            remember(Place::keyFile);
        auto moving = moveIntoSecretService(*key);
        co_await std::move(moving);
        co_return key;
    }
    if (!_secretService)
        co_return std::nullopt;
    auto key = co_await _secretService->load();
    if (key)
        remember(Place::secretService);
    co_return key;
}

QCoro::Task<bool> RememberedKeyStorage::store(QByteArray key)
{
    // Called only while no encrypted value exists, so a place whose key is lost may be left.
    QList<Place> places{Place::secretService, Place::keyFile};
    if (const auto place = rememberedPlace(); place == Place::keyFile)
        std::swap(places[0], places[1]);
    for (const Place place : places) {
        SecretKeyStorage *storage = storageAt(place);
        if (!storage || !co_await storage->store(key))
            continue;
        remember(place);
        shared::Log::i(QStringLiteral("The preferences key is kept in the %1").arg(storage->description()), keyStorageLog);
        co_return true;
    }
    co_return false;
}

bool RememberedKeyStorage::startAfresh()
{
    bool recorded = !_secretService || _secretService->startAfresh();
    // The file there (a damaged key, or one the user gave up on) stays byte for byte; the new key
    // goes into a file of its own beside it.
    if (QFileInfo::exists(_keyFile->filePath())) {
        const QFileInfo usual(_keyFile->filePath());
        const QString name =
            QStringLiteral("preferences-%1.key").arg(QString::fromLatin1(AesCtrCipher::randomBytes(6).toHex()));
        if (_preferences->setString(keyFileNameKey, name))
            _keyFile->setFilePath(usual.absoluteDir().filePath(name));
        else
            recorded = false;
    }
    return recorded;
}

QString RememberedKeyStorage::description() const
{
    const auto place = rememberedPlace();
    SecretKeyStorage *storage = place ? storageAt(*place) : nullptr;
    return storage ? storage->description() : QStringLiteral("key storage (no key yet)");
}

} // namespace tervane::data
