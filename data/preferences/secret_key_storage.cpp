#include "data/preferences/secret_key_storage.h"

#include "shared/logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// GLib uses "signals" as a field name; this file declares no Qt signals.
#undef signals
#include <libsecret/secret.h>

namespace tervane::data {

namespace {
const QString logName = QStringLiteral("Preferences");

constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

// A stored text that holds no key cannot decrypt anything: it counts as no key, so a new one
// replaces it and the program can store secrets again.
std::optional<QByteArray> decodeKey(const QByteArray &text, const QString &where)
{
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32) {
        shared::Log::e(QStringLiteral("The %1 holds no valid key; it will be replaced").arg(where), logName);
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

std::optional<QByteArray> KeyFileStorage::load()
{
    QFile file(_filePath);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw KeyStorageUnavailable("cannot read the key file: " + file.errorString().toStdString());
    return decodeKey(file.readAll(), description());
}

bool KeyFileStorage::store(const QByteArray &key)
{
    const QDir dir = QFileInfo(_filePath).absoluteDir();
    if (!dir.exists()) {
        if (!QDir().mkpath(dir.path()))
            return false;
        QFile::setPermissions(dir.path(), ownerOnly | QFileDevice::ExeOwner);
    }
    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(ownerOnly);
    const QByteArray text = key.toBase64();
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString KeyFileStorage::description() const
{
    return QStringLiteral("key file %1").arg(_filePath);
}

SecretServiceKeyStorage::SecretServiceKeyStorage(QString preferencesFilePath)
    : _preferencesFilePath(std::move(preferencesFilePath))
{
}

std::optional<QByteArray> SecretServiceKeyStorage::load()
{
    GError *rawError = nullptr;
    const QByteArray file = _preferencesFilePath.toUtf8();
    gchar *secret = secret_password_lookup_sync(keySchema(), nullptr, &rawError, "preferences", file.constData(),
                                                nullptr);
    std::unique_ptr<GError, GErrorDeleter> error(rawError);
    if (error)
        throw KeyStorageUnavailable(std::string("secret service: ") + error->message);
    if (!secret)
        return std::nullopt;
    const QByteArray text(secret);
    secret_password_free(secret);
    return decodeKey(text, description());
}

bool SecretServiceKeyStorage::store(const QByteArray &key)
{
    GError *rawError = nullptr;
    const QByteArray file = _preferencesFilePath.toUtf8();
    const QByteArray text = key.toBase64();
    const gboolean stored = secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT,
                                                       "Tervane preferences key", text.constData(), nullptr,
                                                       &rawError, "preferences", file.constData(), nullptr);
    std::unique_ptr<GError, GErrorDeleter> error(rawError);
    if (error) {
        shared::Log::e(QStringLiteral("Secret service refused the key: %1").arg(QString::fromUtf8(error->message)),
                       logName);
        return false;
    }
    return stored;
}

QString SecretServiceKeyStorage::description() const
{
    return QStringLiteral("secret service");
}

std::shared_ptr<SecretKeyStorage> chooseKeyStorage(std::shared_ptr<SecretKeyStorage> secretService,
                                                   std::shared_ptr<KeyFileStorage> keyFile)
{
    if (secretService) {
        try {
            const bool serviceHasKey = secretService->load().has_value();
            if (serviceHasKey || !QFile::exists(keyFile->filePath())) {
                shared::Log::i(
                    QStringLiteral("The preferences key is kept in the %1").arg(secretService->description()), logName);
                return secretService;
            }
        } catch (const KeyStorageUnavailable &error) {
            shared::Log::w(QStringLiteral("No secret service (%1)").arg(QString::fromStdString(error.what())), logName);
        }
    }
    shared::Log::i(QStringLiteral("The preferences key is kept in the %1").arg(keyFile->description()), logName);
    return keyFile;
}

} // namespace tervane::data
