#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tervane::data {

class KeyValueStore;

// Why a key that may well exist cannot be had now.
enum class KeyTrouble {
    locked, // the keyring is locked, or its unlock prompt was dismissed
    missing, // no secret service answers, or the key file cannot be read
    damaged, // the key is there but is no key (not base64, or not 32 bytes): kept for recovery
};

class KeyStorageUnavailable : public std::runtime_error {
public:
    explicit KeyStorageUnavailable(const std::string &what, KeyTrouble trouble = KeyTrouble::missing)
        : std::runtime_error(what)
        , _trouble(trouble)
    {
    }
    [[nodiscard]] KeyTrouble trouble() const { return _trouble; }

private:
    KeyTrouble _trouble;
};

// Where the AES key of the encrypted preferences lives: never in the preferences file itself.
// Asking may take as long as the user leaves an unlock prompt open, so both calls are tasks that
// never hold up the event loop.
class SecretKeyStorage {
public:
    virtual ~SecretKeyStorage() = default;

    // The stored key; nothing when the storage answered that it holds none (the key is gone for
    // certain). Throws KeyStorageUnavailable when the storage cannot be asked (a locked keyring,
    // a dismissed unlock prompt, no secret service, an unreadable file) or holds something that
    // is no key: the key may well exist, or be recovered.
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> load() = 0;
    // Stores a new key durably before it is used; false on failure. Never replaces a key that
    // is already there, and never prompts to unlock one.
    [[nodiscard]] virtual QCoro::Task<bool> store(QByteArray key) = 0;
    // Takes in the key kept elsewhere until now (the key file's), replacing what this place holds
    // under the key's name: that is a stale copy, since the values are encrypted with this key.
    // True only once the key reads back equal from here; never prompts.
    [[nodiscard]] virtual QCoro::Task<bool> adopt(QByteArray key)
    {
        (void)key;
        co_return false;
    }
    // The user starts afresh without the stored secrets: the next store() goes to a new place, so
    // that the key there now (perhaps damaged, perhaps only locked away) is never overwritten.
    // False when the new place could not be recorded.
    virtual bool startAfresh() { return true; }
    [[nodiscard]] virtual QString description() const = 0;
};

// The key in its own file, base64, mode 0600, written atomically.
class KeyFileStorage final : public SecretKeyStorage {
public:
    explicit KeyFileStorage(QString filePath);

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> load() override;
    [[nodiscard]] QCoro::Task<bool> store(QByteArray key) override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] const QString &filePath() const { return _filePath; }
    void setFilePath(QString filePath) { _filePath = std::move(filePath); }

private:
    [[nodiscard]] std::optional<QByteArray> read() const;

    QString _filePath;
};

// The desktop secret service, as far as the key needs it. Tests script its answers.
class SecretService {
public:
    enum class Answer {
        present, // the item is there and was read (or was stored, removed, unlocked)
        absent, // the service answered: no such item (or no such collection)
        locked, // the item or collection is locked and could not be unlocked
        dismissed, // the unlock prompt was dismissed
        unavailable, // no secret service answers, or it lists no collection that could keep a key
    };
    // An item of the program's schema, found by one of its attributes.
    struct Item {
        QString attribute;
        QString value;
    };
    struct Lookup {
        Answer answer = Answer::unavailable;
        QByteArray secret;
        QString detail;
        // With `absent`: a collection was locked, so the item may be there all the same (some
        // services hide the items of a locked collection from a search).
        bool lockedCollection = false;
        // The collection of the item found, or the one unlocked or stored into: the one collection
        // an unlock prompt asks for.
        QString collection;
    };
    // An item found by its attribute alone, with the attribute's value (empty for a locked item,
    // whose attributes may not be readable).
    struct Match {
        QString value;
        Lookup lookup;
    };
    struct Search {
        Answer answer = Answer::unavailable; // present when anything matched
        QString detail;
        bool lockedCollection = false;
        QList<Match> matches;
    };

    virtual ~SecretService() = default;
    // Asks the service afresh each time (an unlock made meanwhile is seen); never prompts: a locked
    // item answers `locked`.
    [[nodiscard]] virtual QCoro::Task<Lookup> lookup(Item item) = 0;
    // Every item of the program's that carries the attribute, whatever its value; never prompts.
    [[nodiscard]] virtual QCoro::Task<Search> search(QString attribute) = 0;
    // Unlocks the one collection named (the default collection when empty), which may show the
    // desktop's unlock prompt: present when it is unlocked, absent when there is no such collection.
    [[nodiscard]] virtual QCoro::Task<Lookup> unlock(QString collection) = 0;
    // Into the default collection, replacing an item of the same attributes there; only when that
    // collection exists and is unlocked: never prompts, never creates a keyring. present when
    // stored; absent without a default collection; locked while it is locked.
    [[nodiscard]] virtual QCoro::Task<Lookup> store(Item item, QByteArray secret) = 0;
    // Removes the item from every unlocked collection: present when removed, absent when there was
    // none, locked when a copy stays in a locked collection.
    [[nodiscard]] virtual QCoro::Task<Lookup> remove(Item item) = 0;
};

// The key as an item of the secret service, named by a random id kept with the preferences
// ("randomKeyId"), so that it is found wherever the files are. An item of an earlier version,
// named by the preferences file's path, is found once and moved to the id: by that path, or, with
// the home folder renamed since, by the same path below the home. Only the collection that holds
// the key (or the default collection, where a new key goes) is ever asked to unlock. Locked,
// dismissed and unavailable answers, and an absent item while a collection is locked, are
// KeyStorageUnavailable, never "no key"; an item that holds no key is "damaged".
class SecretServiceKeyStorage final : public SecretKeyStorage {
public:
    SecretServiceKeyStorage(std::shared_ptr<SecretService> service, std::shared_ptr<KeyValueStore> preferences,
                            QString preferencesFilePath);

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> load() override;
    // Also true when the item already holds this very key.
    [[nodiscard]] QCoro::Task<bool> store(QByteArray key) override;
    [[nodiscard]] QCoro::Task<bool> adopt(QByteArray key) override;
    // A new id: the next key is a new item beside the old one.
    bool startAfresh() override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] std::optional<QString> keyId() const;

private:
    [[nodiscard]] std::optional<QString> ensureKeyId();
    // The item's answer once no locked collection can hide it; prompts at most once per load.
    QCoro::Task<SecretService::Lookup> lookupUnlocked(SecretService::Item item, bool &prompted);
    // The earlier version's item of these preferences and the path it names; prompts at most once
    // per load.
    QCoro::Task<SecretService::Match> lookupLegacy(bool &prompted);
    QCoro::Task<std::optional<QByteArray>> moveLegacyKey(QByteArray text, QString legacyPath);
    // The item under the key's id, as the service answers for it now.
    struct KeyItem {
        SecretService::Item item;
        QByteArray text; // the key as the item keeps it
        SecretService::Lookup existing;
        [[nodiscard]] bool holdsKey() const
        {
            return existing.answer == SecretService::Answer::present && existing.secret.trimmed() == text;
        }
    };
    // Nothing when no id can be kept for the key.
    QCoro::Task<std::optional<KeyItem>> lookupKeyItem(QByteArray key);
    // Stores the key and reads it back: true only when the item then holds exactly this key.
    QCoro::Task<bool> storeAndReadBack(SecretService::Item item, QByteArray text);

    std::shared_ptr<SecretService> _service;
    std::shared_ptr<KeyValueStore> _preferences;
    QString _preferencesFilePath;
};

// The place that holds the key, remembered in the plain preferences ("randomKeyPlace"), so that
// a start without the secret service never makes a second key in the file and a start with it
// never ignores the file's key. A new key goes to the secret service when it takes it, else to
// the key file; a key in the file moves into the secret service once it takes it, and the file
// is then removed. Before a place was remembered (first start, or a file of an earlier version)
// an existing key file wins, then the secret service.
class RememberedKeyStorage final : public SecretKeyStorage {
public:
    enum class Place { secretService, keyFile };

    RememberedKeyStorage(std::shared_ptr<KeyValueStore> preferences, std::shared_ptr<SecretKeyStorage> secretService,
                         std::shared_ptr<KeyFileStorage> keyFile);

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> load() override;
    [[nodiscard]] QCoro::Task<bool> store(QByteArray key) override;
    // A new keyring item, and a new key file beside one that is there.
    bool startAfresh() override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] std::optional<Place> rememberedPlace() const;

private:
    [[nodiscard]] SecretKeyStorage *storageAt(Place place) const;
    bool remember(Place place);
    QCoro::Task<> moveIntoSecretService(QByteArray key);

    std::shared_ptr<KeyValueStore> _preferences;
    std::shared_ptr<SecretKeyStorage> _secretService;
    std::shared_ptr<KeyFileStorage> _keyFile;
};

} // namespace tervane::data
