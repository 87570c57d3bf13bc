#include "data/preferences/encrypted_store.h"

#include "data/preferences/aes_ctr_cipher.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/secret_key_storage.h"
#include "shared/logging/log.h"

#include <algorithm>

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

std::optional<QByteArray> EncryptedStore::loadKey()
{
    if (!_key)
        _key = _keyStorage->load();
    return _key;
}

std::optional<QByteArray> EncryptedStore::keyForWriting()
{
    try {
        if (auto key = loadKey())
            return key;
    } catch (const KeyStorageUnavailable &error) {
        // The key may well exist: a new one would make every stored value unreadable.
        if (holdsValues()) {
            shared::Log::e(QStringLiteral("Not stored: %1").arg(QString::fromUtf8(error.what())), encryptedStoreLog);
            return std::nullopt;
        }
    }
    if (holdsValues()) {
        shared::Log::e(QStringLiteral("Not stored: the encryption key is missing from the %1 while encrypted values "
                                      "exist, and no second key is made")
                           .arg(_keyStorage->description()),
                       encryptedStoreLog);
        return std::nullopt;
    }
    // The key is stored, and synced, before the first value is encrypted with it.
    QByteArray key = AesCtrCipher::randomBytes(AesCtrCipher::keySize);
    if (!_keyStorage->store(key)) {
        shared::Log::e(QStringLiteral("Cannot store a new key in the %1").arg(_keyStorage->description()), encryptedStoreLog);
        return std::nullopt;
    }
    _key = key;
    return _key;
}

bool EncryptedStore::holdsValues() const
{
    // An encrypted value is a key whose text names an index entry.
    for (const QString &key : _store->keys()) {
        const auto cipherText = _store->getString(key);
        if (!cipherText || cipherText->isEmpty())
            continue;
        bool isIndex = false;
        if (const auto index = _store->getString(*cipherText))
            (void)index->toLongLong(&isIndex);
        if (isIndex)
            return true;
    }
    return false;
}

bool EncryptedStore::write(const QString &key, const QString &value)
{
    if (value.isEmpty())
        return false;
    const auto aesKey = keyForWriting();
    if (!aesKey)
        return false;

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
    return _store->apply(changes);
}

QString EncryptedStore::read(const QString &key)
{
    const auto cipherText = _store->getString(key);
    if (!cipherText)
        return {};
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
    std::optional<QByteArray> aesKey;
    try {
        aesKey = loadKey();
    } catch (const KeyStorageUnavailable &error) {
        throw EncryptedValueException(Kind::missingKey, key, QString::fromUtf8(error.what()));
    }
    if (!aesKey)
        throw EncryptedValueException(Kind::missingKey, key,
                                      QStringLiteral("no encryption key in the %1").arg(_keyStorage->description()));
    const auto plain = AesCtrCipher::decrypt(*aesKey, *iv, *cipher);
    if (!plain)
        throw EncryptedValueException(Kind::invalidArgument, key, QStringLiteral("the value does not decrypt"));
    // Malformed UTF-8 becomes replacement characters rather than an error.
    return QString::fromUtf8(*plain);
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
