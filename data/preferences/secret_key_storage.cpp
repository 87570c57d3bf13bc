#include "data/preferences/secret_key_storage.h"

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
            {"preferences", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SecretSchemaAttributeType(0)},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// A stored text that holds no key cannot decrypt anything: it counts as no key, so that a new
// one can be made while no encrypted value exists.
std::optional<QByteArray> decodeKey(const QByteArray &text, const QString &where)
{
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32) {
        shared::Log::e(QStringLiteral("The %1 holds no valid key").arg(where), keyStorageLog);
        return std::nullopt;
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
    if (QFile::exists(_filePath)) {
        bool holdsKey = false;
        try {
            holdsKey = read().has_value();
        } catch (const KeyStorageUnavailable &) {
            holdsKey = true;
        }
        if (holdsKey) {
            shared::Log::e(QStringLiteral("The key file already holds a key; it is never replaced"), keyStorageLog);
            co_return false;
        }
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
    return {answer, {}, error != nullptr ? QString::fromUtf8(error->message) : QString()};
}

GHashTable *attributesOf(const QByteArray &item)
{
    return secret_attributes_build(keySchema(), "preferences", item.constData(), nullptr);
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

SecretService::Lookup lookupNow(const QString &item, SecretService::Unlock unlock)
{
    using Answer = SecretService::Answer;
    using Lookup = SecretService::Lookup;

    GError *rawError = nullptr;
    ::SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &rawError);
    std::unique_ptr<GError, GErrorDeleter> error(rawError);
    if (!service)
        return failed(Answer::unavailable, error.get());
    const QByteArray name = item.toUtf8();
    GHashTable *attributes = attributesOf(name);
    // Searched without unlocking, so a locked item is told apart from a missing one.
    GList *items = secret_service_search_sync(service, keySchema(), attributes, SECRET_SEARCH_ALL, nullptr, &rawError);
    g_hash_table_unref(attributes);
    error.reset(rawError);
    rawError = nullptr;
    Lookup result;
    if (error) {
        result = failed(Answer::unavailable, error.get());
    } else if (!items) {
        result = {Answer::absent, {}, {}};
    } else {
        auto *found = static_cast<SecretItem *>(items->data);
        bool readable = true;
        if (secret_item_get_locked(found) && unlock == SecretService::Unlock::never) {
            result = {Answer::locked, {}, {}};
            readable = false;
        } else if (secret_item_get_locked(found)) {
            GList *wanted = g_list_append(nullptr, found);
            const gint unlocked = secret_service_unlock_sync(service, wanted, nullptr, nullptr, &rawError);
            g_list_free(wanted);
            error.reset(rawError);
            rawError = nullptr;
            if (error) {
                result = failed(Answer::locked, error.get());
                readable = false;
            } else if (unlocked == 0) {
                result = {Answer::dismissed, {}, {}};
                readable = false;
            }
        }
        if (readable) {
            const gboolean loaded = secret_item_load_secret_sync(found, nullptr, &rawError);
            error.reset(rawError);
            rawError = nullptr;
            SecretValue *value = loaded ? secret_item_get_secret(found) : nullptr;
            if (!value) {
                result = failed(Answer::locked, error.get());
            } else {
                gsize length = 0;
                const gchar *bytes = secret_value_get(value, &length);
                result = {Answer::present, QByteArray(bytes, static_cast<qsizetype>(length)), {}};
                secret_value_unref(value);
            }
        }
        g_list_free_full(items, g_object_unref);
    }
    g_object_unref(service);
    return result;
}

SecretService::Lookup storeNow(const QString &item, const QByteArray &secret)
{
    using Answer = SecretService::Answer;
    GError *rawError = nullptr;
    const QByteArray name = item.toUtf8();
    const gboolean stored = secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT,
                                                       "Tervane preferences key", secret.constData(), nullptr,
                                                       &rawError, "preferences", name.constData(), nullptr);
    std::unique_ptr<GError, GErrorDeleter> error(rawError);
    if (error)
        return failed(Answer::unavailable, error.get());
    // Without an error a refused store is a dismissed unlock prompt of the collection.
    return {stored ? Answer::present : Answer::dismissed, {}, {}};
}

} // namespace

// The calls are named before they are awaited: g++ 12 may destroy a temporary of a co_await
// expression twice.
QCoro::Task<SecretService::Lookup> LibsecretService::lookup(QString item, Unlock unlock)
{
    std::function<Lookup()> call = [item, unlock] { return lookupNow(item, unlock); };
    auto answer = offTheEventLoop(std::move(call));
    co_return co_await std::move(answer);
}

QCoro::Task<SecretService::Lookup> LibsecretService::store(QString item, QByteArray secret)
{
    std::function<Lookup()> call = [item, secret] { return storeNow(item, secret); };
    auto answer = offTheEventLoop(std::move(call));
    co_return co_await std::move(answer);
}

SecretServiceKeyStorage::SecretServiceKeyStorage(std::shared_ptr<SecretService> service, QString preferencesFilePath)
    : _service(std::move(service))
    , _preferencesFilePath(std::move(preferencesFilePath))
{
}

QCoro::Task<std::optional<QByteArray>> SecretServiceKeyStorage::load()
{
    const auto service = _service;
    const SecretService::Lookup found = co_await service->lookup(_preferencesFilePath, SecretService::Unlock::prompt);
    switch (found.answer) {
    case SecretService::Answer::present: co_return decodeKey(found.secret, description());
    case SecretService::Answer::absent: co_return std::nullopt;
    case SecretService::Answer::locked:
    case SecretService::Answer::dismissed:
        throw KeyStorageUnavailable(
            QStringLiteral("secret service %1 %2").arg(answerText(found.answer), found.detail).trimmed().toStdString(),
            KeyTrouble::locked);
    case SecretService::Answer::unavailable: break;
    }
    throw KeyStorageUnavailable(
        QStringLiteral("secret service %1 %2").arg(answerText(found.answer), found.detail).trimmed().toStdString(),
        KeyTrouble::missing);
}

QCoro::Task<bool> SecretServiceKeyStorage::store(QByteArray key)
{
    const auto service = _service;
    const QString item = _preferencesFilePath;
    // libsecret replaces an item with the same attributes: a key that is there is never asked
    // to make room for another. Asked without unlocking: a locked key is there all the same.
    const SecretService::Lookup existing = co_await service->lookup(item, SecretService::Unlock::never);
    if (existing.answer != SecretService::Answer::absent) {
        shared::Log::e(QStringLiteral("No new key in the secret service: it is %1").arg(answerText(existing.answer)),
                       keyStorageLog);
        co_return false;
    }
    const QByteArray text = key.toBase64();
    const SecretService::Lookup stored = co_await service->store(item, text);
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

void RememberedKeyStorage::remember(Place place)
{
    if (rememberedPlace() == place)
        return;
    if (!_preferences->setString(placeKey, placeName(place)))
        shared::Log::w(QStringLiteral("The place of the key could not be remembered"), keyStorageLog);
}

QCoro::Task<std::optional<QByteArray>> RememberedKeyStorage::load()
{
    if (const auto place = rememberedPlace()) {
        SecretKeyStorage *storage = storageAt(*place);
        if (!storage)
            throw KeyStorageUnavailable("the key is kept in the secret service, which is not used here");
        co_return co_await storage->load();
    }
    // Nothing remembered: a key file that holds a key wins, then the secret service.
    if (auto key = co_await _keyFile->load()) {
        remember(Place::keyFile);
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

QString RememberedKeyStorage::description() const
{
    const auto place = rememberedPlace();
    SecretKeyStorage *storage = place ? storageAt(*place) : nullptr;
    return storage ? storage->description() : QStringLiteral("key storage (no key yet)");
}

} // namespace tervane::data
