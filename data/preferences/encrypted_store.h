#pragma once

#include "shared/exceptions/app_exception.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace tervane::data {

class KeyValueStore;
class SecretKeyStorage;

// Why a stored secret could not be read. Only this value is affected; the others stay readable.
class EncryptedValueException : public shared::AppException {
public:
    enum class Kind {
        // index outside the vector list, ciphertext not whole blocks, invalid padding
        invalidArgument,
        // index entry missing or not a number, text that is not base64
        format,
        // the AES key is gone from its storage
        missingKey,
    };

    EncryptedValueException(Kind kind, const QString &key, const QString &reason);

    [[nodiscard]] Kind kind() const { return _kind; }
    [[nodiscard]] const char *what() const noexcept override { return _what.c_str(); }

private:
    Kind _kind;
    std::string _what;
};

// Secrets inside the plain store, AES-256-CTR with PKCS#7 padding:
//   key of the value   -> base64 of the ciphertext
//   base64 ciphertext  -> decimal index of its vector in "randomKeyList"
//   "randomKeyList"    -> base64 of each 16-byte initialisation vector
// The AES key itself lives in a SecretKeyStorage, never in the store's file. Each write of a
// value, with its vector and index entry, is one atomic file write; overwriting a value reuses
// its vector slot and a new value takes a slot a removed one freed, so the file does not grow
// with rewrites or sign-in cycles.
class EncryptedStore {
public:
    EncryptedStore(std::shared_ptr<KeyValueStore> store, std::shared_ptr<SecretKeyStorage> keyStorage);

    // False for an empty value (an earlier value stays), or when the key or the file could not
    // be written.
    bool write(const QString &key, const QString &value);
    // The empty text when the key holds nothing; throws EncryptedValueException when the
    // stored value cannot be read.
    [[nodiscard]] QString read(const QString &key);
    // False when the key holds nothing.
    bool remove(const QString &key);
    [[nodiscard]] bool contains(const QString &key) const;

private:
    // Nothing when no key is stored; throws KeyStorageUnavailable when the storage cannot be
    // asked, so that a key that exists is never replaced by a new one.
    [[nodiscard]] std::optional<QByteArray> loadKey();
    // A new key only while no encrypted value exists (not even one whose key is lost).
    [[nodiscard]] std::optional<QByteArray> keyForWriting();
    [[nodiscard]] bool holdsValues() const;

    std::shared_ptr<KeyValueStore> _store;
    std::shared_ptr<SecretKeyStorage> _keyStorage;
    std::optional<QByteArray> _key;
};

} // namespace tervane::data
