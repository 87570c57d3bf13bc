/*
 * Builds the texts of the developer views and checks the fields of a mock endpoint.
 * invalidMockFields() makes every decision about the fields, and invalidMockMessage() only joins
 * its keys, so the two cannot disagree. Fields are trimmed for the test alone; the caller's texts
 * stay as they were typed.
 */
#include "qml/settings/developer_format.h"

#include "shared/l10n/localization.h"
#include "shared/logging/log.h"

namespace tervane::app {

namespace {

// toInt() clears ok for an empty text, for letters and for a number too large for an int. So "
// 8080 " passes, while "80a", "0" and "65536" fail.
bool isPort(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port >= 1 && port <= 65535;
}

} // namespace

QString DeveloperFormat::serverLine(bool isUsingProdServer, const QString &language) const
{
    const auto texts = shared::AppLocalizations::forLanguageCode(language);
    return texts.pick(QStringLiteral("Текущий сервер: "), QStringLiteral("Current server: "))
           + (isUsingProdServer ? QStringLiteral("Production") : QStringLiteral("Dev"));
}

// Names the server to change to, the opposite of serverLine(): with production in use it offers
// Dev.
QString DeveloperFormat::switchServerText(bool isUsingProdServer, const QString &language) const
{
    const auto texts = shared::AppLocalizations::forLanguageCode(language);
    return texts.pick(QStringLiteral("Переключить на "), QStringLiteral("Switch to "))
           + (isUsingProdServer ? QStringLiteral("Dev") : QStringLiteral("Production"));
}

QString DeveloperFormat::logHeader(int lineCount) const
{
    return QStringLiteral("Logs  native:") + QString::number(lineCount);
}

QString DeveloperFormat::masked(const QString &text) const
{
    return shared::maskSecrets(text);
}

QStringList DeveloperFormat::invalidMockFields(const QString &ip, const QString &portHttp, const QString &portSocks5,
                                               const QString &username, const QString &password) const
{
    // Every field is tested, without stopping at the first failure, and the order of the tests is
    // the order of the keys. A blank address and HTTP port "0", with the rest valid, give "ip" and
    // "port_http".
    QStringList keys;
    if (ip.trimmed().isEmpty())
        keys << QStringLiteral("ip");
    if (!isPort(portHttp))
        keys << QStringLiteral("port_http");
    if (!isPort(portSocks5))
        keys << QStringLiteral("port_socks5");
    if (username.trimmed().isEmpty())
        keys << QStringLiteral("username");
    if (password.trimmed().isEmpty())
        keys << QStringLiteral("password");
    return keys;
}

QString DeveloperFormat::invalidMockMessage(const QString &ip, const QString &portHttp, const QString &portSocks5,
                                            const QString &username, const QString &password) const
{
    const QStringList keys = invalidMockFields(ip, portHttp, portSocks5, username, password);
    return keys.isEmpty() ? QString() : QStringLiteral("Invalid: ") + keys.join(QStringLiteral(", "));
}

} // namespace tervane::app

#include "moc_developer_format.cpp"
