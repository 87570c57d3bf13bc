#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace tervane::data {

// Where the AES key of the encrypted preferences lives: never in the preferences file itself.
class SecretKeyStorage {
public:
    virtual ~SecretKeyStorage() = default;

    // The stored key; nothing when none is stored. Throws KeyStorageUnavailable when the storage
    // cannot be asked.
    [[nodiscard]] virtual std::optional<QByteArray> load() = 0;
    // Stores the key durably before it is used; false on failure.
    [[nodiscard]] virtual bool store(const QByteArray &key) = 0;
    [[nodiscard]] virtual QString description() const = 0;
};

class KeyStorageUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key in its own file, base64, mode 0600, written atomically.
class KeyFileStorage final : public SecretKeyStorage {
public:
    explicit KeyFileStorage(QString filePath);

    [[nodiscard]] std::optional<QByteArray> load() override;
    [[nodiscard]] bool store(const QByteArray &key) override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] const QString &filePath() const { return _filePath; }

private:
    QString _filePath;
};

// The key in the desktop secret service (libsecret), one item per preferences file.
class SecretServiceKeyStorage final : public SecretKeyStorage {
public:
    explicit SecretServiceKeyStorage(QString preferencesFilePath);

    [[nodiscard]] std::optional<QByteArray> load() override;
    [[nodiscard]] bool store(const QByteArray &key) override;
    [[nodiscard]] QString description() const override;

private:
    QString _preferencesFilePath;
};

// The secret service when it answers, else the key file. A key file that already holds a key
// wins over an empty secret service, so a key is never lost when the service appears later.
[[nodiscard]] std::shared_ptr<SecretKeyStorage> chooseKeyStorage(std::shared_ptr<SecretKeyStorage> secretService,
                                                                 std::shared_ptr<KeyFileStorage> keyFile);

} // namespace tervane::data
