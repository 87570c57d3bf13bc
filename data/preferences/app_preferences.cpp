/*
 * Reads and writes the application's settings through two stores over one preferences file: plain
 * values go straight to the key-value store, and secrets pass through the encrypted store, which
 * obtains its key from the key storage. The open functions build this chain, and the methods then
 * pick a key and a store. Several values depend on each other: the stored e-mail decides where the
 * selected proxy is kept, and sign-out moves the session epoch on as it removes the session's
 * secrets.
 */
#include "data/preferences/app_preferences.h"

#include "build_settings.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/libsecret_service.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/secret_key_storage.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"

#include <QDir>
#include <QStandardPaths>

namespace tervane::data {

namespace {
const QString appPreferencesLog = QStringLiteral("AppPreferences");
const QString defaultProtocol = QStringLiteral("HTTP(S)");
constexpr qint64 defaultMockPortHttp = 63072;
constexpr qint64 defaultMockPortSocks5 = 63073;
} // namespace

AppPreferences::AppPreferences(std::shared_ptr<KeyValueStore> store, std::shared_ptr<EncryptedStore> encrypted)
    : _store(std::move(store))
    , _encrypted(std::move(encrypted))
{
}

std::shared_ptr<AppPreferences> AppPreferences::open(const QString &directory,
                                                     std::shared_ptr<SecretKeyStorage> keyStorage)
{
    // Three arguments select the private overload, which does the real work; with an empty
    // keyStorage it builds the default one around this service.
    return open(directory, std::move(keyStorage), std::make_shared<LibsecretService>());
}

std::shared_ptr<AppPreferences> AppPreferences::openWithSecretService(const QString &directory,
                                                                      std::shared_ptr<SecretService> secretService)
{
    return open(directory, {}, std::move(secretService));
}

std::shared_ptr<AppPreferences> AppPreferences::open(const QString &directory,
                                                     std::shared_ptr<SecretKeyStorage> keyStorage,
                                                     std::shared_ptr<SecretService> secretService)
{
    const QDir dir(directory);
    const QString preferencesFile = dir.filePath(QStringLiteral("preferences.json"));
    auto store = std::make_shared<KeyValueStore>(preferencesFile);
    // A key storage given by the caller is used as it is, and secretService then plays no part.
    if (!keyStorage) {
        const QString keyFile = dir.filePath(QStringLiteral("preferences.key"));
        // The key storages get the same store object as the encrypted store below. A second
        // KeyValueStore on the file would hold its own view of the values.
        keyStorage = std::make_shared<RememberedKeyStorage>(
            store, std::make_shared<SecretServiceKeyStorage>(std::move(secretService), store, preferencesFile),
            std::make_shared<KeyFileStorage>(keyFile));
    }
    // The store is copied here and moved only in the next line, so both objects share it.
    auto encrypted = std::make_shared<EncryptedStore>(store, std::move(keyStorage));
    return std::make_shared<AppPreferences>(std::move(store), std::move(encrypted));
}

QString AppPreferences::defaultDirectory()
{
    // Qt builds this path from the application's organization and name, so both must be set before
    // the call. The directory may not exist yet.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QCoro::Task<KeyAccess> AppPreferences::openKeyStorage()
{
    // The local copy keeps the encrypted store alive while the task waits for the key, which can
    // last as long as an unlock prompt, even if this object goes first.
    const auto encrypted = _encrypted;
    co_return co_await encrypted->openKey();
}

QCoro::Task<KeyAccess> AppPreferences::retryKeyStorage()
{
    const auto encrypted = _encrypted;
    co_return co_await encrypted->retryKey();
}

KeyAccess AppPreferences::keyAccess() const
{
    return _encrypted->keyAccess();
}

bool AppPreferences::keyStorageAnswered() const
{
    return _encrypted->keyAccess() == KeyAccess::answered;
}

bool AppPreferences::holdsSecrets() const
{
    return _encrypted->holdsValues();
}

void AppPreferences::whenKeyStorageAnswered(std::function<QCoro::Task<>()> work)
{
    // With no secret stored nothing depends on the key, so the work starts without asking the key
    // storage and without waiting for an answer.
    if (!_encrypted->holdsValues()) {
        shared::spawn(work());
        return;
    }
    _encrypted->whenAnswered([work = std::move(work)] { shared::spawn(work()); });
}

QStringList AppPreferences::lostSecretKeys() const
{
    return _encrypted->lostValueKeys();
}

bool AppPreferences::secretsLostThisRun() const
{
    return _encrypted->lostValuesThisRun();
}

QCoro::Task<bool> AppPreferences::startAfresh()
{
    // The tokens and the account password go with every other secret; a new key is made by the
    // next secret stored.
    co_return _encrypted->removeAllValues();
}

QCoro::Task<bool> AppPreferences::saveAccessToken(QString token)
{
    co_return co_await _encrypted->write(keys::accessToken, token);
}

// Gives the token, or an empty string after dropping one that cannot be decrypted. The other error
// kinds are thrown on, so a caller must tell "no token" from "key not available now".
QCoro::Task<QString> AppPreferences::accessToken()
{
    try {
        co_return co_await _encrypted->read(keys::accessToken);
    } catch (const EncryptedValueException &error) {
        // A missing or unreachable key is no reason to lose the token: it may come back.
        if (error.kind() != EncryptedValueException::Kind::invalidArgument)
            throw;
        // A token that cannot be decrypted is worth nothing: drop it so the user signs in again.
        shared::Log::w(QString::fromUtf8(error.what()), appPreferencesLog);
        _encrypted->remove(keys::accessToken);
    }
    co_return QString();
}

QCoro::Task<bool> AppPreferences::saveRefreshToken(QString token)
{
    co_return co_await _encrypted->write(keys::refreshToken, token);
}

// Unlike accessToken, this catches nothing: a refresh token that cannot be decrypted stays stored,
// and the exception reaches the caller.
QCoro::Task<QString> AppPreferences::refreshToken()
{
    co_return co_await _encrypted->read(keys::refreshToken);
}

QCoro::Task<bool> AppPreferences::savePassword(QString password)
{
    co_return co_await _encrypted->write(keys::passwordUser, password);
}

QCoro::Task<QString> AppPreferences::passwordUser()
{
    co_return co_await _encrypted->read(keys::passwordUser);
}

QCoro::Task<bool> AppPreferences::saveLoginInformation(QString email, QString password)
{
    // A password write that returns false does not stop the e-mail from being stored, but one that
    // throws does. Storing the e-mail also changes the key that selectedProxyKey returns from then
    // on.
    const bool passwordSaved = co_await _encrypted->write(keys::passwordUser, password);
    const bool emailSaved = _store->setString(keys::emailUser, email);
    co_return passwordSaved && emailSaved;
}

QString AppPreferences::emailUser() const
{
    return _store->getString(keys::emailUser).value_or(QString());
}

QString AppPreferences::selectedProxyKey() const
{
    // Trimming and lower-casing let one user find the same selection however the e-mail was typed:
    // " USER " and "user" both give the suffix ":user". An e-mail of spaces only counts as none.
    const QString user = emailUser().trimmed().toLower();
    return user.isEmpty() ? keys::idSelectedProxy : keys::idSelectedProxy + QLatin1Char(':') + user;
}

QCoro::Task<bool> AppPreferences::saveIdSelectedProxy(qint64 proxyId)
{
    // The key follows the e-mail stored at this moment, so at sign-in the e-mail has to be saved
    // before the selection.
    co_return _store->setInt(selectedProxyKey(), proxyId);
}

QCoro::Task<std::optional<qint64>> AppPreferences::getIdSelectedProxy()
{
    const QString userKey = selectedProxyKey();
    if (const auto id = _store->getInt(userKey))
        co_return id;
    const auto legacy = _store->getInt(keys::idSelectedProxy);
    // With no e-mail both keys are the same, and moving the value would remove the very selection
    // just written.
    if (legacy && userKey != keys::idSelectedProxy) {
        // A selection made before selections were kept per user now belongs to this user.
        if (_store->setInt(userKey, *legacy))
            _store->remove(keys::idSelectedProxy);
    }
    co_return legacy;
}

QCoro::Task<bool> AppPreferences::saveSelectedProxySource(QString sourceName)
{
    co_return _store->setString(keys::selectedProxySource, sourceName);
}

std::optional<QString> AppPreferences::selectedProxySource() const
{
    return _store->getString(keys::selectedProxySource);
}

QCoro::Task<bool> AppPreferences::saveIdSelectedLocalProxy(qint64 localId)
{
    // One key serves all users here, unlike the purchased proxy's selection, and
    // clearCurrentUserData leaves it in place.
    co_return _store->setInt(keys::idSelectedLocalProxy, localId);
}

QCoro::Task<bool> AppPreferences::removeIdSelectedLocalProxy()
{
    co_return _store->remove(keys::idSelectedLocalProxy);
}

std::optional<qint64> AppPreferences::idSelectedLocalProxy() const
{
    return _store->getInt(keys::idSelectedLocalProxy);
}

QCoro::Task<bool> AppPreferences::saveSessionState(QString stateName)
{
    co_return _store->setString(keys::sessionState, stateName);
}

std::optional<QString> AppPreferences::sessionState() const
{
    // No value means that no state was ever saved, which the caller can tell apart from a saved
    // empty name.
    return _store->getString(keys::sessionState);
}

QCoro::Task<bool> AppPreferences::saveLocalization(QString languageCode)
{
    co_return _store->setString(keys::localization, languageCode);
}

QString AppPreferences::localization() const
{
    return _store->getString(keys::localization).value_or(QString());
}

std::pair<bool, bool> AppPreferences::getIsDarkMode() const
{
    return {_store->getBool(keys::isDarkMode).value_or(false), _store->getBool(keys::isSystemMode).value_or(false)};
}

QCoro::Task<bool> AppPreferences::saveProtocol(QString protocolLabel)
{
    co_return _store->setString(keys::protocol, protocolLabel);
}

QString AppPreferences::protocol() const
{
    return _store->getString(keys::protocol).value_or(defaultProtocol);
}

QCoro::Task<bool> AppPreferences::saveFlagPushNotification(bool enabled)
{
    co_return _store->setBool(keys::pushNotification, enabled);
}

bool AppPreferences::flagPushNotification() const
{
    return _store->getBool(keys::pushNotification).value_or(false);
}

QCoro::Task<bool> AppPreferences::saveIsAcceptTerms()
{
    // The method takes no flag, so acceptance cannot be withdrawn through this class.
    co_return _store->setBool(keys::isAcceptTerms, true);
}

QCoro::Task<bool> AppPreferences::saveSoftUpdateDismissal(QString version, qint64 atMs)
{
    co_return _store->apply({{QStringLiteral("soft_update_dismissed_version"), shared::Json(version.toStdString())},
                             {QStringLiteral("soft_update_dismissed_at_ms"), shared::Json(atMs)}});
}

bool AppPreferences::isAcceptTerms() const
{
    return _store->getBool(keys::isAcceptTerms).value_or(false);
}

QCoro::Task<bool> AppPreferences::saveNewPassword(QString password)
{
    // The new password has its own key, so the one that passwordUser reads stays unchanged.
    co_return co_await _encrypted->write(keys::newPasswordUser, password);
}

domain::DebugSettingsModel AppPreferences::defaultDebugSettings()
{
    return domain::DebugSettingsModel{
        .isEnabled = false,
        .useMockEndpoint = false,
        .mockIp = QString::fromUtf8(build::debugMockIp),
        .mockPortHttp = defaultMockPortHttp,
        .mockPortSocks5 = defaultMockPortSocks5,
        .mockUsername = QString::fromUtf8(build::debugMockUsername),
        .mockPassword = QString::fromUtf8(build::debugMockPassword),
    };
}

QCoro::Task<bool> AppPreferences::saveDebugSettings(domain::DebugSettingsModel settings)
{
    // The six plain values go to the store in one call; the password is written apart because it
    // must be encrypted. A failure of the plain part does not keep the password from being tried.
    const bool plainSaved = _store->apply({
        {keys::debugIsEnabled, shared::Json(settings.isEnabled)},
        {keys::debugUseMockEndpoint, shared::Json(settings.useMockEndpoint)},
        {keys::debugMockIp, shared::Json(settings.mockIp.toStdString())},
        {keys::debugMockPortHttp, shared::Json(settings.mockPortHttp)},
        {keys::debugMockPortSocks5, shared::Json(settings.mockPortSocks5)},
        {keys::debugMockUsername, shared::Json(settings.mockUsername.toStdString())},
    });
    bool passwordSaved = true;
    if (settings.mockPassword.isEmpty()) {
        // Having nothing to remove counts as success, so clearing a password that was never stored
        // still reports true.
        if (_encrypted->contains(keys::debugMockPassword))
            passwordSaved = _encrypted->remove(keys::debugMockPassword);
    } else {
        passwordSaved = co_await _encrypted->write(keys::debugMockPassword, settings.mockPassword);
    }
    co_return plainSaved && passwordSaved;
}

QCoro::Task<domain::DebugSettingsModel> AppPreferences::debugSettings()
{
    const auto defaults = defaultDebugSettings();
    // Each value falls back by itself and only when it is absent: a stored false or an empty mock
    // address is kept, and does not turn into the default.
    domain::DebugSettingsModel settings{
        .isEnabled = _store->getBool(keys::debugIsEnabled).value_or(defaults.isEnabled),
        .useMockEndpoint = _store->getBool(keys::debugUseMockEndpoint).value_or(defaults.useMockEndpoint),
        .mockIp = _store->getString(keys::debugMockIp).value_or(defaults.mockIp),
        .mockPortHttp = _store->getInt(keys::debugMockPortHttp).value_or(defaults.mockPortHttp),
        .mockPortSocks5 = _store->getInt(keys::debugMockPortSocks5).value_or(defaults.mockPortSocks5),
        .mockUsername = _store->getString(keys::debugMockUsername).value_or(defaults.mockUsername),
        .mockPassword = defaults.mockPassword,
    };
    // The password stays empty when none is stored or when reading it fails, and in both cases the
    // default set above remains.
    QString password;
    try {
        password = co_await _encrypted->read(keys::debugMockPassword);
    } catch (const EncryptedValueException &error) {
        // The developer panel stays usable with the default password.
        shared::Log::w(QString::fromUtf8(error.what()), appPreferencesLog);
    }
    if (!password.isEmpty())
        settings.mockPassword = password;
    co_return settings;
}

QCoro::Task<bool> AppPreferences::saveDebugServerFlavor(QString flavorName)
{
    co_return _store->setString(keys::debugServerFlavor, flavorName);
}

std::optional<QString> AppPreferences::debugServerFlavor() const
{
    return _store->getString(keys::debugServerFlavor);
}

QCoro::Task<bool> AppPreferences::saveLocalProxySecret(QString key, QString password)
{
    co_return co_await _encrypted->write(key, password);
}

QCoro::Task<std::optional<QString>> AppPreferences::getLocalProxySecret(QString key)
{
    QString password = co_await _encrypted->read(key);
    // The encrypted store's empty string is turned into no value here. A secret that exists but
    // cannot be read is a different case: the exception passes through to the caller.
    if (password.isEmpty())
        co_return std::nullopt;
    co_return password;
}

QCoro::Task<bool> AppPreferences::removeLocalProxySecret(QString key)
{
    co_return _encrypted->remove(key);
}

QStringList AppPreferences::localProxySecretKeys() const
{
    // Only key names are listed, from the plain store, so this needs no encryption key and works
    // while the keyring is locked.
    return _store->keys(keys::localProxySecretPrefix);
}

QCoro::Task<bool> AppPreferences::clearCurrentUserData()
{
    // The epoch moves before the first removal, so work that compares epochs already sees the
    // session as ended, even if a removal below fails.
    ++_sessionEpoch;
    bool cleared = true;
    // The account password goes with the tokens: it is only needed while signed in.
    for (const auto &key : {keys::accessToken, keys::refreshToken, keys::passwordUser}) {
        // The removal stands left of && so that it runs even after an earlier one failed; the
        // other way round, one failure would leave the remaining secrets stored. Keys that hold
        // nothing are skipped and do not affect the result.
        if (_encrypted->contains(key))
            cleared = _encrypted->remove(key) && cleared;
    }
    // A selection left under the bare key would be taken over by the next user without one of
    // their own, through the move in getIdSelectedProxy.
    if (_store->contains(keys::idSelectedProxy))
        cleared = _store->remove(keys::idSelectedProxy) && cleared;
    co_return cleared;
}

bool AppPreferences::loadedCleanly() const
{
    return _store->loadedCleanly();
}

std::optional<QString> AppPreferences::damagedCopy() const
{
    return _store->damagedCopy();
}

} // namespace tervane::data
