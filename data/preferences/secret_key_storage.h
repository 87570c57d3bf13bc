#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tervane::data {

class KeyValueStore;

// Why a key that may well exist cannot be had now.
enum class KeyTrouble {
    locked,  // the keyring is locked, or its unlock prompt was dismissed
    missing, // no secret service answers, or the key file cannot be read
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
    // a dismissed unlock prompt, no secret service, an unreadable file): the key may well exist.
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> load() = 0;
    // Stores a new key durably before it is used; false on failure. Never replaces a key that
    // is already there, and never prompts to unlock one.
    [[nodiscard]] virtual QCoro::Task<bool> store(QByteArray key) = 0;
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

private:
    [[nodiscard]] std::optional<QByteArray> read() const;

    QString _filePath;
};

// The desktop secret service, as far as the key needs it. Tests script its answers.
class SecretService {
public:
    enum class Answer {
        present,     // the item is there and was read (or was stored)
        absent,      // the service answered: no such item
        locked,      // the item or collection is locked and could not be unlocked
        dismissed,   // the unlock prompt was dismissed
        unavailable, // no secret service answers
    };
    struct Lookup {
        Answer answer = Answer::unavailable;
        QByteArray secret;
        QString detail;
    };

    enum class Unlock {
        prompt, // a locked item is unlocked, which may show the desktop's unlock prompt
        never,  // a locked item answers `locked` at once
    };

    virtual ~SecretService() = default;
    [[nodiscard]] virtual QCoro::Task<Lookup> lookup(QString item, Unlock unlock) = 0;
    // present when stored; any other answer when not.
    [[nodiscard]] virtual QCoro::Task<Lookup> store(QString item, QByteArray secret) = 0;
};

// libsecret over D-Bus; an item per preferences file. Its calls wait on D-Bus and on the unlock
// prompt, so they run on a worker thread while the window keeps drawing.
class LibsecretService final : public SecretService {
public:
    [[nodiscard]] QCoro::Task<Lookup> lookup(QString item, Unlock unlock) override;
    [[nodiscard]] QCoro::Task<Lookup> store(QString item, QByteArray secret) override;
};

// The key as an item of the secret service, named after the preferences file. Locked, dismissed
// and unavailable answers are KeyStorageUnavailable, never "no key".
class SecretServiceKeyStorage final : public SecretKeyStorage {
public:
    SecretServiceKeyStorage(std::shared_ptr<SecretService> service, QString preferencesFilePath);

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> load() override;
    [[nodiscard]] QCoro::Task<bool> store(QByteArray key) override;
    [[nodiscard]] QString description() const override;

private:
    std::shared_ptr<SecretService> _service;
    QString _preferencesFilePath;
};

// The place that holds the key, remembered in the plain preferences ("randomKeyPlace"), so that
// a start without the secret service never makes a second key in the file and a start with it
// never ignores the file's key. A new key goes to the secret service when it takes it, else to
// the key file. Before a place was remembered (first start, or a file of an earlier version) an
// existing key file wins, then the secret service.
class RememberedKeyStorage final : public SecretKeyStorage {
public:
    enum class Place { secretService, keyFile };

    RememberedKeyStorage(std::shared_ptr<KeyValueStore> preferences, std::shared_ptr<SecretKeyStorage> secretService,
                         std::shared_ptr<KeyFileStorage> keyFile);

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> load() override;
    [[nodiscard]] QCoro::Task<bool> store(QByteArray key) override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] std::optional<Place> rememberedPlace() const;

private:
    [[nodiscard]] SecretKeyStorage *storageAt(Place place) const;
    void remember(Place place);

    std::shared_ptr<KeyValueStore> _preferences;
    std::shared_ptr<SecretKeyStorage> _secretService;
    std::shared_ptr<KeyFileStorage> _keyFile;
};

} // namespace tervane::data
