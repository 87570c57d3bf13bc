#include "data/preferences/encrypted_store.h"

#include "data/preferences/aes_ctr_cipher.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/secret_key_storage.h"
#include "shared/logging/log.h"

#include <algorithm>
#include <utility>

namespace tervane::data {

namespace {
const QString encryptedStoreLog = QStringLiteral("EncryptedPreferences");

using Kind = EncryptedValueException::Kind;

QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::invalidArgument: return QStringLiteral("invalid argument");
    case Kind::format: return QStringLiteral("format error");
    case Kind::missingKey: return QStringLiteral("missing key");
    }
    return {};
}

std::optional<QByteArray> fromBase64(const QString &text)
{
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

// The vector slot that a stored ciphertext names, when its index entry is intact.
std::optional<qsizetype> slotOf(const KeyValueStore &store, const QString &cipherText, qsizetype listSize)
{
    const auto index = store.getString(cipherText);
    if (!index)
        return std::nullopt;
    bool ok = false;
    const qsizetype slot = index->toLongLong(&ok);
    if (!ok || slot < 0 || slot >= listSize)
        return std::nullopt;
    return slot;
}

// The lowest vector slot that no stored value names: one a removed value left behind.
std::optional<qsizetype> freeSlot(const KeyValueStore &store, qsizetype listSize)
{
    QList<bool> taken(listSize, false);
    for (const QString &key : store.keys()) {
        const auto cipherText = store.getString(key);
        if (!cipherText || cipherText->isEmpty())
            continue;
        if (const auto slot = slotOf(store, *cipherText, listSize))
            taken[*slot] = true;
    }
    const auto free = std::find(taken.cbegin(), taken.cend(), false);
    if (free == taken.cend())
        return std::nullopt;
    return free - taken.cbegin();
}
} // namespace

EncryptedValueException::EncryptedValueException(Kind kind, const QString &key, const QString &reason)
    : _kind(kind)
    , _what(QStringLiteral("Cannot read the stored secret \"%1\" (%2): %3")
                .arg(key, kindText(kind), reason)
                .toStdString())
{
}

EncryptedStore::EncryptedStore(std::shared_ptr<KeyValueStore> store, std::shared_ptr<SecretKeyStorage> keyStorage)
    : _store(std::move(store))
    , _keyStorage(std::move(keyStorage))
{
}

QCoro::Task<KeyAccess> EncryptedStore::openKey()
{
    if (_access != KeyAccess::unasked)
        co_return _access;
    co_return co_await retryKey();
}

QCoro::Task<KeyAccess> EncryptedStore::retryKey()
{
    if (_key)
        co_return _access;
    if (_asking) {
        const auto pending = _asking;
        co_return co_await *pending;
    }
    const auto asking = std::make_shared<PendingOutcome<KeyAccess>>();
    _asking = asking;
    const KeyAccess access = co_await askKeyStorage();
    _asking.reset();
    asking->settle(access);
    co_return access;
}

QCoro::Task<KeyAccess> EncryptedStore::askKeyStorage()
{
    const auto storage = _keyStorage;
    std::optional<QByteArray> key;
    try {
        key = co_await storage->load();
    } catch (const KeyStorageUnavailable &error) {
        // The key may well exist: nothing is removed and no second key is made.
        switch (error.trouble()) {
        case KeyTrouble::locked: _access = KeyAccess::locked; break;
        case KeyTrouble::missing: _access = KeyAccess::missing; break;
        case KeyTrouble::damaged: _access = KeyAccess::damaged; break;
        }
        shared::Log::w(QStringLiteral("The encryption key cannot be had now: %1").arg(QString::fromUtf8(error.what())),
                       encryptedStoreLog);
        co_return _access;
    }
    if (key) {
        _key = key;
        setAnswered();
        co_return _access;
    }
    // The storage answered and holds no key: what was encrypted with it can never be read again.
    if (!holdsValues()) {
        setAnswered();
        co_return _access;
    }
    const auto removed = removeAllValuesAsLost();
    if (!removed) {
        // Left as they are: no new key while they exist, and nothing is decided on their absence.
        shared::Log::e(QStringLiteral("The values of the lost encryption key could not be removed"), encryptedStoreLog);
        _access = KeyAccess::answered;
        co_return _access;
    }
    _lostValuesThisRun = true;
    shared::Log::e(QStringLiteral("The encryption key is gone from the %1: %2 stored secrets could never be read "
                                  "again and were removed")
                       .arg(storage->description())
                       .arg(removed->size()),
                   encryptedStoreLog);
    setAnswered();
    co_return _access;
}

void EncryptedStore::setAnswered()
{
    _access = KeyAccess::answered;
    // Taken first: a waiting step may ask for more.
    auto waiting = std::exchange(_waitingForAnswer, {});
    for (auto &work : waiting)
        work();
}

void EncryptedStore::whenAnswered(std::function<void()> work)
{
    if (_access == KeyAccess::answered)
        work();
    else
        _waitingForAnswer.push_back(std::move(work));
}

std::optional<QStringList> EncryptedStore::removeAllValuesAsLost()
{
    QList<KeyValueStore::Change> changes;
    QStringList removed;
    for (const auto &[valueKey, cipherText] : valueEntries()) {
        changes.append({valueKey, std::nullopt});
        changes.append({cipherText, std::nullopt});
        removed.append(valueKey);
    }
    if (_store->contains(keys::randomKeyList))
        changes.append({keys::randomKeyList, std::nullopt});
    if (changes.isEmpty())
        return removed;
    QStringList lost = lostValueKeys();
    for (const QString &key : removed) {
        if (!lost.contains(key))
            lost.append(key);
    }
    auto list = shared::Json::array();
    for (const auto &key : lost)
        list.push_back(key.toStdString());
    changes.append({keys::randomKeyLostValues, std::move(list)});
    if (!_store->apply(changes))
        return std::nullopt;
    return removed;
}

bool EncryptedStore::removeAllValues()
{
    if (!removeAllValuesAsLost())
        return false;
    // The next key goes to a new place: the one there now is never overwritten.
    _key.reset();
    if (!_keyStorage->startAfresh())
        shared::Log::w(QStringLiteral("The new place of the key could not be recorded"), encryptedStoreLog);
    return true;
}

QStringList EncryptedStore::lostValueKeys() const
{
    return _store->getStringList(keys::randomKeyLostValues).value_or(QStringList());
}

QCoro::Task<std::optional<QByteArray>> EncryptedStore::keyForWriting()
{
    co_await openKey();
    // Copies: g++ 12 moves a named member out in co_return.
    std::optional<QByteArray> key = _key;
    if (key)
        co_return key;
    if (holdsValues()) {
        // A new key would make every stored value unreadable.
        shared::Log::e(QStringLiteral("Not stored: the encryption key cannot be had from the %1 while encrypted "
                                      "values exist, and no second key is made")
                           .arg(_keyStorage->description()),
                       encryptedStoreLog);
        co_return std::nullopt;
    }
    if (_making) {
        const auto pending = _making;
        if (co_await *pending)
            key = _key;
        co_return key;
    }
    const auto making = std::make_shared<PendingOutcome<bool>>();
    _making = making;
    // The key is stored, and synced, before the first value is encrypted with it. A damaged key
    // encrypts nothing here, but it is kept as it is (it may belong to a damaged copy of the
    // preferences): the new key goes beside it.
    const QByteArray made = AesCtrCipher::randomBytes(AesCtrCipher::keySize);
    const auto storage = _keyStorage;
    if (_access == KeyAccess::damaged && !storage->startAfresh())
        shared::Log::w(QStringLiteral("The new place of the key could not be recorded"), encryptedStoreLog);
    const bool stored = co_await storage->store(made);
    if (stored) {
        _key = made;
        setAnswered();
    } else {
        shared::Log::e(QStringLiteral("Cannot store a new key in the %1").arg(storage->description()), encryptedStoreLog);
    }
    _making.reset();
    making->settle(stored);
    if (stored)
        key = made;
    co_return key;
}

QList<std::pair<QString, QString>> EncryptedStore::valueEntries() const
{
    // An encrypted value is a key whose text names an index entry.
    QList<std::pair<QString, QString>> entries;
    for (const QString &key : _store->keys()) {
        const auto cipherText = _store->getString(key);
        if (!cipherText || cipherText->isEmpty())
            continue;
        bool isIndex = false;
        if (const auto index = _store->getString(*cipherText))
            (void)index->toLongLong(&isIndex);
        if (isIndex)
            entries.append({key, *cipherText});
    }
    return entries;
}

bool EncryptedStore::holdsValues() const
{
    return !valueEntries().isEmpty();
}

QCoro::Task<bool> EncryptedStore::write(QString key, QString value)
{
    if (value.isEmpty())
        co_return false;
    const auto aesKey = co_await keyForWriting();
    if (!aesKey)
        co_return false;

    QStringList vectors = _store->getStringList(keys::randomKeyList).value_or(QStringList());
    const QByteArray iv = AesCtrCipher::randomBytes(AesCtrCipher::blockSize);
    const QString cipherText = QString::fromLatin1(AesCtrCipher::encrypt(*aesKey, iv, value.toUtf8()).toBase64());

    QList<KeyValueStore::Change> changes;
    // An overwrite takes over the slot of the value it replaces: nothing else names that slot.
    // A new value takes a slot a removed value left, so sign-in after sign-out does not grow the file.
    std::optional<qsizetype> slot;
    if (const auto previous = _store->getString(key)) {
        slot = slotOf(*_store, *previous, vectors.size());
        changes.append({*previous, std::nullopt});
    }
    if (!slot)
        slot = freeSlot(*_store, vectors.size());
    if (slot) {
        vectors[*slot] = QString::fromLatin1(iv.toBase64());
    } else {
        vectors.append(QString::fromLatin1(iv.toBase64()));
        slot = vectors.size() - 1;
    }
    auto list = shared::Json::array();
    for (const auto &vector : vectors)
        list.push_back(vector.toStdString());
    changes.append({keys::randomKeyList, std::move(list)});
    changes.append({cipherText, shared::Json(QString::number(*slot).toStdString())});
    changes.append({key, shared::Json(cipherText.toStdString())});
    // A key named as lost holds a value again.
    if (QStringList lost = lostValueKeys(); lost.removeAll(key) > 0) {
        if (lost.isEmpty()) {
            changes.append({keys::randomKeyLostValues, std::nullopt});
        } else {
            auto names = shared::Json::array();
            for (const auto &name : lost)
                names.push_back(name.toStdString());
            changes.append({keys::randomKeyLostValues, std::move(names)});
        }
    }
    co_return _store->apply(changes);
}

QCoro::Task<QString> EncryptedStore::read(QString key)
{
    // Nothing stored needs no key: the keyring is not asked for it.
    if (!_store->contains(key))
        co_return QString();
    co_await openKey();
    const auto cipherText = _store->getString(key);
    if (!cipherText)
        co_return QString();
    const auto index = _store->getString(*cipherText);
    if (!index)
        throw EncryptedValueException(Kind::format, key, QStringLiteral("no index entry"));
    bool ok = false;
    const qsizetype slot = index->toLongLong(&ok);
    if (!ok)
        throw EncryptedValueException(Kind::format, key, QStringLiteral("the index entry is not a number"));
    const QStringList vectors = _store->getStringList(keys::randomKeyList).value_or(QStringList());
    if (slot < 0 || slot >= vectors.size())
        throw EncryptedValueException(Kind::invalidArgument, key, QStringLiteral("index outside the vector list"));
    const auto iv = fromBase64(vectors[slot]);
    if (!iv || iv->size() != AesCtrCipher::blockSize)
        throw EncryptedValueException(Kind::format, key, QStringLiteral("the vector is not base64"));
    const auto cipher = fromBase64(*cipherText);
    if (!cipher)
        throw EncryptedValueException(Kind::format, key, QStringLiteral("the value is not base64"));
    if (!_key) {
        const QString reason = _access == KeyAccess::locked    ? QStringLiteral("the keyring is locked")
                               : _access == KeyAccess::missing ? QStringLiteral("the key storage does not answer")
                               : _access == KeyAccess::damaged
                                   ? QStringLiteral("the stored key is damaged")
                                   : QStringLiteral("no encryption key in the ") + _keyStorage->description();
        throw EncryptedValueException(Kind::missingKey, key, reason);
    }
    const auto plain = AesCtrCipher::decrypt(*_key, *iv, *cipher);
    if (!plain)
        throw EncryptedValueException(Kind::invalidArgument, key, QStringLiteral("the value does not decrypt"));
    // Malformed UTF-8 becomes replacement characters rather than an error.
    co_return QString::fromUtf8(*plain);
}

bool EncryptedStore::remove(const QString &key)
{
    const auto cipherText = _store->getString(key);
    if (!cipherText)
        return false;
    // The vector list keeps its length, so every other value's index still names its own vector;
    // the freed slot is taken by the next new value.
    return _store->apply({{key, std::nullopt}, {*cipherText, std::nullopt}});
}

bool EncryptedStore::contains(const QString &key) const
{
    return _store->contains(key);
}

} // namespace tervane::data
