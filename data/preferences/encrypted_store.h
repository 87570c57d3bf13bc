#pragma once

#include "data/preferences/key_access.h"
#include "data/preferences/pending_outcome.h"
#include "shared/exceptions/app_exception.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
//
// The key storage is asked once per run (the first read or write, or openKey) and again only
// on retryKey, so an unlock prompt the user dismissed does not come back by itself. A key that
// is gone for certain while values exist makes those values unrecoverable: they are removed
// (lostValueKeys names them) and a new key is made by the next write. The store must outlive
// its tasks.
class EncryptedStore {
public:
    EncryptedStore(std::shared_ptr<KeyValueStore> store, std::shared_ptr<SecretKeyStorage> keyStorage);

    // Asks the key storage unless it was asked already (concurrent callers share one asking).
    QCoro::Task<KeyAccess> openKey();
    // Asks the key storage again when it could not be asked before; a key once read is kept.
    QCoro::Task<KeyAccess> retryKey();
    [[nodiscard]] KeyAccess keyAccess() const { return _access; }
    // Runs once the key storage has answered in this run: at once when it has already.
    void whenAnswered(std::function<void()> work);
    // The keys whose values were removed because the key that encrypted them was gone (or by
    // removeAllValues), kept across runs until a value is written under them again.
    [[nodiscard]] QStringList lostValueKeys() const;
    // Whether this run found the key gone for certain and removed its values.
    [[nodiscard]] bool lostValuesThisRun() const { return _lostValuesThisRun; }
    // The user's deliberate start afresh: every encrypted value goes, so that a new key can be
    // made although the old one cannot be reached. False when the file could not be written.
    bool removeAllValues();

    // False for an empty value (an earlier value stays), or when the key or the file could not
    // be written (keyAccess tells whether the key could not be had).
    QCoro::Task<bool> write(QString key, QString value);
    // The empty text when the key holds nothing; throws EncryptedValueException when the
    // stored value cannot be read.
    QCoro::Task<QString> read(QString key);
    // False when the key holds nothing. Needs no AES key.
    bool remove(const QString &key);
    [[nodiscard]] bool contains(const QString &key) const;
    // Whether any encrypted value is stored (readable or not).
    [[nodiscard]] bool holdsValues() const;

private:
    QCoro::Task<KeyAccess> askKeyStorage();
    void setAnswered();
    // A new key only while no encrypted value exists (not even one whose key is out of reach).
    QCoro::Task<std::optional<QByteArray>> keyForWriting();
    // The keys of the stored values, each with its ciphertext (the key of its index entry).
    [[nodiscard]] QList<std::pair<QString, QString>> valueEntries() const;
    // Removes every value in one write and names them as lost; the removed keys, or nothing when
    // the file could not be written.
    [[nodiscard]] std::optional<QStringList> removeAllValuesAsLost();

    std::shared_ptr<KeyValueStore> _store;
    std::shared_ptr<SecretKeyStorage> _keyStorage;
    KeyAccess _access = KeyAccess::unasked;
    std::optional<QByteArray> _key;
    bool _lostValuesThisRun = false;
    std::vector<std::function<void()>> _waitingForAnswer;
    // The asking or the key making in progress, shared by everyone who needs its outcome.
    std::shared_ptr<PendingOutcome<KeyAccess>> _asking;
    std::shared_ptr<PendingOutcome<bool>> _making;
};

} // namespace tervane::data
