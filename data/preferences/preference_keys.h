#pragma once

#include <QString>

// Every key the application stores. The encrypted store keeps its vector list and index entries
// in the same file under its own keys.
namespace tervane::data::keys {

inline const QString accessToken = QStringLiteral("TervaneAccessToken");
inline const QString refreshToken = QStringLiteral("TervaneRefreshToken");
inline const QString passwordUser = QStringLiteral("TervanePasswordUser");
inline const QString emailUser = QStringLiteral("TervaneEmailUser");
// Followed by ":" and the trimmed, lower-cased e-mail for the per-user form.
inline const QString idSelectedProxy = QStringLiteral("TervaneIdSelectedProxy");
inline const QString selectedProxySource = QStringLiteral("TervaneSelectedProxySource");
inline const QString idSelectedLocalProxy = QStringLiteral("TervaneIdSelectedLocalProxy");
inline const QString sessionState = QStringLiteral("TervaneSessionState");
inline const QString localization = QStringLiteral("TervaneLocalization");
inline const QString isDarkMode = QStringLiteral("TervaneIsDarkMode");
inline const QString isSystemMode = QStringLiteral("TervaneIsSystemMode");
inline const QString protocol = QStringLiteral("TervaneProtocol");
inline const QString pushNotification = QStringLiteral("TervanePushNotification");
inline const QString isAcceptTerms = QStringLiteral("TervaneIsAcceptTerms");
inline const QString newPasswordUser = QStringLiteral("TervaneNewPasswordUser");
inline const QString debugIsEnabled = QStringLiteral("TervaneDebugIsEnabled");
inline const QString debugUseMockEndpoint = QStringLiteral("TervaneDebugUseMockEndpoint");
inline const QString debugMockIp = QStringLiteral("TervaneDebugMockIp");
inline const QString debugMockPortHttp = QStringLiteral("TervaneDebugMockPortHttp");
inline const QString debugMockPortSocks5 = QStringLiteral("TervaneDebugMockPortSocks5");
inline const QString debugMockUsername = QStringLiteral("TervaneDebugMockUsername");
inline const QString debugMockPassword = QStringLiteral("TervaneDebugMockPassword");
inline const QString debugServerFlavor = QStringLiteral("TervaneDebugServerFlavor");
// Followed by the local proxy's id in decimal.
inline const QString localProxySecretPrefix = QStringLiteral("TervaneLocalProxySecret:");

// The encrypted store's own entries.
inline const QString randomKeyList = QStringLiteral("randomKeyList");
// The keys whose secrets were removed because their key was gone (or the user started afresh),
// until a secret is stored under them again: a local proxy among them asks for its password.
inline const QString randomKeyLostValues = QStringLiteral("randomKeyLostValues");

// The key under which a local proxy's password is kept.
[[nodiscard]] inline QString localProxySecret(qint64 localId)
{
    return localProxySecretPrefix + QString::number(localId);
}

// The other of the proxy's two password keys. A changed password is written under the key the
// record does not name, and the record then switches to it in one database write: a kill at any
// moment leaves the old record with its old password or the new record with its new one.
[[nodiscard]] inline QString otherLocalProxySecret(qint64 localId, const QString &current)
{
    const QString first = localProxySecret(localId);
    return current == first ? first + QStringLiteral(":1") : first;
}

} // namespace tervane::data::keys
