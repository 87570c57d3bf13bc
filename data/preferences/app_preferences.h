#pragma once

#include "data/preferences/key_access.h"
#include "domain/entities/debug_settings_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tervane::data {

class EncryptedStore;
class KeyValueStore;
class SecretKeyStorage;
class SecretService;

// Every persisted setting of the application. Secrets (tokens, passwords) go through the
// encrypted store, everything else is plain. Plain reads are immediate; encrypted reads and all
// writes are tasks, and a write reports whether it was stored.
class AppPreferences {
public:
    AppPreferences(std::shared_ptr<KeyValueStore> store, std::shared_ptr<EncryptedStore> encrypted);

    // Opens (or creates) "preferences.json" in the directory. keyStorage defaults to the place
    // remembered for the key: the secret service, or "preferences.key" beside the preferences.
    [[nodiscard]] static std::shared_ptr<AppPreferences> open(const QString &directory,
                                                              std::shared_ptr<SecretKeyStorage> keyStorage = {});
    // The same with the key's usual places, the secret service being the one given (tests script it).
    [[nodiscard]] static std::shared_ptr<AppPreferences>
    openWithSecretService(const QString &directory, std::shared_ptr<SecretService> secretService);
    // The platform's configuration directory of the application.
    [[nodiscard]] static QString defaultDirectory();

    // The key of the stored secrets. The key storage is asked once per run (by this or by the
    // first secret read or written) and again only on retryKeyStorage, so an unlock prompt the
    // user dismissed does not come back by itself. Neither holds up the event loop.
    QCoro::Task<KeyAccess> openKeyStorage();
    QCoro::Task<KeyAccess> retryKeyStorage();
    [[nodiscard]] KeyAccess keyAccess() const;
    // The key storage answered in this run: the key was read, or none exists and a new one may be
    // made. False before it was asked and while it is locked or missing: a stored secret that
    // cannot be read then may well exist.
    [[nodiscard]] bool keyStorageAnswered() const;
    // Whether any secret is stored, readable or not.
    [[nodiscard]] bool holdsSecrets() const;
    // Starts `work` once nothing stored depends on a key that cannot be had: at once when no
    // secret is stored or the key storage has answered, else when it answers (the splash asks it
    // once the window shows; a locked keyring answers on a successful retry). For start-up steps
    // that decide on the secrets' presence, such as the local-proxy sweep. Never runs while the
    // keyring stays locked or missing.
    void whenKeyStorageAnswered(std::function<QCoro::Task<>()> work);
    // The keys whose secrets were removed because the key that encrypted them was gone for
    // certain, or by startAfresh, until a secret is stored under them again: a local proxy whose
    // secret key is among them has lost its password, stays, and asks for one.
    [[nodiscard]] QStringList lostSecretKeys() const;
    // This run found the key gone for certain and removed the secrets (a signed-in session ends).
    [[nodiscard]] bool secretsLostThisRun() const;
    // The user's deliberate choice while the key cannot be had: every stored secret (tokens,
    // passwords, local proxy passwords) is removed, so that a new key can be made. The new key
    // goes to a new keyring item or key file: the one there now (perhaps damaged) is kept as it is.
    QCoro::Task<bool> startAfresh();

    QCoro::Task<bool> saveAccessToken(QString token);
    // An access token that cannot be decrypted is removed and reads as empty.
    QCoro::Task<QString> accessToken();
    QCoro::Task<bool> saveRefreshToken(QString token);
    QCoro::Task<QString> refreshToken();
    QCoro::Task<bool> savePassword(QString password);
    QCoro::Task<QString> passwordUser();
    // The password first, then the e-mail; false when either write failed. An empty password
    // stores nothing (an earlier one stays) and reports false.
    QCoro::Task<bool> saveLoginInformation(QString email, QString password);
    [[nodiscard]] QString emailUser() const;

    // The selected purchased proxy, kept per user (see selectedProxyKey).
    QCoro::Task<bool> saveIdSelectedProxy(qint64 proxyId);
    // Moves a selection found only under the bare key to the per-user key.
    QCoro::Task<std::optional<qint64>> getIdSelectedProxy();
    // "TervaneIdSelectedProxy:" + the stored e-mail trimmed and lower-cased, or the bare key when
    // no e-mail is stored.
    [[nodiscard]] QString selectedProxyKey() const;

    QCoro::Task<bool> saveSelectedProxySource(QString sourceName);
    [[nodiscard]] std::optional<QString> selectedProxySource() const;
    QCoro::Task<bool> saveIdSelectedLocalProxy(qint64 localId);
    QCoro::Task<bool> removeIdSelectedLocalProxy();
    [[nodiscard]] std::optional<qint64> idSelectedLocalProxy() const;

    QCoro::Task<bool> saveSessionState(QString stateName);
    [[nodiscard]] std::optional<QString> sessionState() const;
    QCoro::Task<bool> saveLocalization(QString languageCode);
    // Empty when no localisation was chosen yet.
    [[nodiscard]] QString localization() const;
    // (dark theme, follow the system theme); nothing writes them, both read false by default.
    [[nodiscard]] std::pair<bool, bool> getIsDarkMode() const;
    QCoro::Task<bool> saveProtocol(QString protocolLabel);
    // "HTTP(S)" when none was saved.
    [[nodiscard]] QString protocol() const;
    QCoro::Task<bool> saveFlagPushNotification(bool enabled);
    [[nodiscard]] bool flagPushNotification() const;
    // Stores true.
    QCoro::Task<bool> saveIsAcceptTerms();
    [[nodiscard]] bool isAcceptTerms() const;
    QCoro::Task<bool> saveNewPassword(QString password);

    // Writes the seven developer keys; true when all were stored. An empty mock password removes
    // the stored one, so the default applies again.
    QCoro::Task<bool> saveDebugSettings(domain::DebugSettingsModel settings);
    // Missing values give their defaults (the build's mock proxy, ports 63072 and 63073).
    QCoro::Task<domain::DebugSettingsModel> debugSettings();
    QCoro::Task<bool> saveDebugServerFlavor(QString flavorName);
    [[nodiscard]] std::optional<QString> debugServerFlavor() const;

    // Keys are built by the caller (keys::localProxySecret).
    QCoro::Task<bool> saveLocalProxySecret(QString key, QString password);
    // Nothing when no password is stored under the key.
    QCoro::Task<std::optional<QString>> getLocalProxySecret(QString key);
    QCoro::Task<bool> removeLocalProxySecret(QString key);
    // Every key under which a local proxy password is stored, readable or not.
    [[nodiscard]] QStringList localProxySecretKeys() const;

    // Sign-out: removes the access and refresh tokens, the stored account password and the
    // selection under the bare key. The e-mail, per-user selections and settings stay.
    // True when every removal that had something to remove succeeded.
    QCoro::Task<bool> clearCurrentUserData();
    // Moves on with every clearCurrentUserData: an answer asked for before it (a password change)
    // belongs to a session that ended and stores nothing.
    [[nodiscard]] quint64 sessionEpoch() const { return _sessionEpoch; }

    // The soft-update dialog's "Later": the dismissed version and the time in milliseconds since
    // the epoch, under their own two plain keys (outside the brand's key set), in one write.
    QCoro::Task<bool> saveSoftUpdateDismissal(QString version, qint64 atMs);

    [[nodiscard]] static domain::DebugSettingsModel defaultDebugSettings();

    // The file was read whole (or did not exist yet), and no damaged copy lies beside it: only
    // then is a missing value really gone.
    [[nodiscard]] bool loadedCleanly() const;
    // Where this start moved a damaged preferences file; the user is told once.
    [[nodiscard]] std::optional<QString> damagedCopy() const;

private:
    [[nodiscard]] static std::shared_ptr<AppPreferences> open(const QString &directory,
                                                              std::shared_ptr<SecretKeyStorage> keyStorage,
                                                              std::shared_ptr<SecretService> secretService);

    std::shared_ptr<KeyValueStore> _store;
    std::shared_ptr<EncryptedStore> _encrypted;
    quint64 _sessionEpoch = 0;
};

} // namespace tervane::data
