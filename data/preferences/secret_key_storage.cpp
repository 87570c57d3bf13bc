#include "data/preferences/secret_key_storage.h"

#include "data/preferences/aes_ctr_cipher.h"
#include "data/preferences/key_value_store.h"
#include "shared/logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <utility>

namespace tervane::data {

namespace {
const QString keyStorageLog = QStringLiteral("Preferences");

constexpr auto keyFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

namespace {
// The earlier version's item named the preferences file by its absolute path. A home folder
// renamed since changes that path, not the part below the home: the part that is compared then.
QString pathBelowHome(const QString &path)
{
    const QString home = QDir::homePath() + QLatin1Char('/');
    return path.startsWith(home) ? path.mid(home.size()) : QString();
}

bool namesThesePreferences(const QString &itemPath, const QString &preferencesPath)
{
    if (itemPath == preferencesPath)
        return true;
    const QString below = pathBelowHome(preferencesPath);
    return !below.isEmpty() && itemPath.endsWith(QLatin1Char('/') + below);
}

// The unlocked earlier item of these preferences: the one under the very path, else the one
// whose path below a home is the same. Two of those leave it unclear which key is ours: damaged
// (told, nothing erased) rather than a guess.
std::optional<SecretService::Match> legacyMatchOf(const QList<SecretService::Match> &matches,
                                                  const QString &preferencesPath)
{
    std::optional<SecretService::Match> belowHome;
    int belowHomeCount = 0;
    for (const SecretService::Match &match : matches) {
        if (match.lookup.answer != SecretService::Answer::present)
            continue;
        if (match.value == preferencesPath)
            return match;
        if (namesThesePreferences(match.value, preferencesPath)) {
            belowHome = match;
            ++belowHomeCount;
        }
    }
    if (belowHomeCount > 1) {
        shared::Log::e(QStringLiteral("Several keyring items of an earlier version may hold the key"), keyStorageLog);
        throw KeyStorageUnavailable("several keyring items of an earlier version may hold the key",
                                    KeyTrouble::damaged);
    }
    return belowHome;
}

// A locked earlier item that may be ours: its path cannot be read, or it names these preferences.
std::optional<SecretService::Match> lockedLegacyMatchOf(const QList<SecretService::Match> &matches,
                                                        const QString &preferencesPath)
{
    for (const SecretService::Match &match : matches) {
        if (match.lookup.answer != SecretService::Answer::present
            && (match.value.isEmpty() || namesThesePreferences(match.value, preferencesPath)))
            return match;
    }
    return std::nullopt;
}
} // namespace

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
    // Only the collection that holds the item, or the default one, where the key goes: never a
    // collection the user keeps locked for other reasons.
    const QString collection = found.answer == SecretService::Answer::locked ? found.collection : QString();
    auto unlocking = service->unlock(collection);
    const SecretService::Lookup unlocked = co_await std::move(unlocking);
    if (unlocked.answer == SecretService::Answer::absent)
        co_return found;
    if (unlocked.answer != SecretService::Answer::present)
        co_return unlocked;
    auto again = service->lookup(item);
    found = co_await std::move(again);
    co_return found;
}

QCoro::Task<SecretService::Match> SecretServiceKeyStorage::lookupLegacy(bool &prompted)
{
    const auto service = _service;
    const QString preferencesPath = _preferencesFilePath;
    for (int round = 0; round < 2; ++round) {
        auto searching = service->search(legacyAttribute);
        const SecretService::Search found = co_await std::move(searching);
        if (found.answer != SecretService::Answer::present && found.answer != SecretService::Answer::absent)
            co_return SecretService::Match{{}, {found.answer, {}, found.detail, false, {}}};
        if (const auto match = legacyMatchOf(found.matches, preferencesPath))
            co_return *match;
        const auto locked = lockedLegacyMatchOf(found.matches, preferencesPath);
        if (!locked)
            co_return SecretService::Match{{}, {SecretService::Answer::absent, {}, {}, found.lockedCollection, {}}};
        if (prompted)
            co_return *locked;
        prompted = true;
        auto unlocking = service->unlock(locked->lookup.collection);
        const SecretService::Lookup unlocked = co_await std::move(unlocking);
        if (unlocked.answer != SecretService::Answer::present)
            co_return unlocked.answer == SecretService::Answer::absent ? *locked : SecretService::Match{{}, unlocked};
    }
    co_return SecretService::Match{{}, {SecretService::Answer::locked, {}, {}, false, {}}};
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
        auto looking = lookupLegacy(prompted);
        const SecretService::Match legacy = co_await std::move(looking);
        found = legacy.lookup;
        if (found.answer == SecretService::Answer::present) {
            auto moving = moveLegacyKey(found.secret, legacy.value);
            co_return co_await std::move(moving);
        }
    }
    if (found.answer == SecretService::Answer::absent && !found.lockedCollection)
        co_return std::nullopt;
    throw unavailableBecause(found);
}

QCoro::Task<std::optional<QByteArray>> SecretServiceKeyStorage::moveLegacyKey(QByteArray text, QString legacyPath)
{
    const QByteArray key = decodeKey(text, description());
    // Moved to the id once; until the move succeeds the old item goes on serving.
    auto storing = store(key);
    if (!co_await std::move(storing))
        co_return key;
    // An item under another path that still exists may serve preferences there: it stays.
    if (legacyPath != _preferencesFilePath && QFileInfo::exists(legacyPath)) {
        shared::Log::i(QStringLiteral("The key's keyring item is now named by its id; the earlier item stays"),
                       keyStorageLog);
        co_return key;
    }
    const auto service = _service;
    auto removing = service->remove({legacyAttribute, legacyPath});
    const SecretService::Lookup removed = co_await std::move(removing);
    if (removed.answer != SecretService::Answer::present)
        shared::Log::w(QStringLiteral("The earlier keyring item of the key stays (%1)").arg(answerText(removed.answer)),
                       keyStorageLog);
    else
        shared::Log::i(QStringLiteral("The key's keyring item is now named by its id"), keyStorageLog);
    co_return key;
}

QCoro::Task<std::optional<SecretServiceKeyStorage::KeyItem>> SecretServiceKeyStorage::lookupKeyItem(QByteArray key)
{
    const auto service = _service;
    const std::optional<QString> id = ensureKeyId();
    if (!id)
        co_return std::nullopt;
    KeyItem found{{keyIdAttribute, *id}, key.toBase64(), {}};
    auto looking = service->lookup(found.item);
    found.existing = co_await std::move(looking);
    co_return found;
}

QCoro::Task<bool> SecretServiceKeyStorage::storeAndReadBack(SecretService::Item item, QByteArray text)
{
    const auto service = _service;
    auto storing = service->store(item, text);
    const SecretService::Lookup stored = co_await std::move(storing);
    if (stored.answer != SecretService::Answer::present) {
        shared::Log::w(QStringLiteral("The secret service did not take the key (%1) %2")
                           .arg(answerText(stored.answer), stored.detail),
                       keyStorageLog);
        co_return false;
    }
    // Kept only once it reads back: the key is used for nothing before that.
    auto looking = service->lookup(item);
    const SecretService::Lookup found = co_await std::move(looking);
    co_return found.answer == SecretService::Answer::present && found.secret.trimmed() == text;
}

QCoro::Task<bool> SecretServiceKeyStorage::store(QByteArray key)
{
    // A store replaces an item with the same attributes: a key that is there is never asked to
    // make room for another. A new key is made only while no value is encrypted, so a collection
    // of the person's that is locked (and may hide an item) holds nothing it needs; the key goes to
    // the default collection when that one is open.
    auto looking = lookupKeyItem(key);
    const std::optional<KeyItem> own = co_await std::move(looking);
    if (!own)
        co_return false;
    if (own->holdsKey())
        co_return true;
    if (own->existing.answer != SecretService::Answer::absent) {
        shared::Log::w(
            QStringLiteral("No new key in the secret service: it is %1").arg(answerText(own->existing.answer)),
            keyStorageLog);
        co_return false;
    }
    auto storing = storeAndReadBack(own->item, own->text);
    co_return co_await std::move(storing);
}

QCoro::Task<bool> SecretServiceKeyStorage::adopt(QByteArray key)
{
    const auto service = _service;
    auto looking = lookupKeyItem(key);
    const std::optional<KeyItem> own = co_await std::move(looking);
    if (!own)
        co_return false;
    if (own->holdsKey())
        co_return true;
    const SecretService::Lookup &existing = own->existing;
    // Not now: a copy in a locked collection, hidden or not, would be left behind; asking to
    // unlock is for the person's own start, not for a move they did not ask for.
    if (existing.answer == SecretService::Answer::locked || existing.lockedCollection
        || (existing.answer != SecretService::Answer::present && existing.answer != SecretService::Answer::absent))
        co_return false;
    if (existing.answer == SecretService::Answer::present) {
        // An older key under the id: the values are encrypted with the file's, so it is stale.
        auto removing = service->remove(own->item);
        const SecretService::Lookup removed = co_await std::move(removing);
        if (removed.answer != SecretService::Answer::present)
            co_return false;
        shared::Log::i(QStringLiteral("A stale key under the key's id was replaced"), keyStorageLog);
    }
    auto storing = storeAndReadBack(own->item, own->text);
    co_return co_await std::move(storing);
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
    // Only into a keyring that is there and unlocked: no prompt the person did not ask for. Until
    // then the file goes on serving.
    auto adopting = secretService->adopt(key);
    if (!co_await std::move(adopting))
        co_return;
    // The file goes only once the keyring holds the key, read back equal, and the preferences say so.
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
