#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// What the developer dialog and sheets show that depends on state, and the mock endpoint form's
// check. Texts take the view's language ("ru" or "en").
class DeveloperFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] QString serverLine(bool isUsingProdServer, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString switchServerText(bool isUsingProdServer, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString logHeader(int lineCount) const;
    // A log text as the developer sheet shows and copies it: passwords, tokens and Authorization
    // headers masked.
    Q_INVOKABLE [[nodiscard]] QString masked(const QString &text) const;

    // The keys of the mock endpoint fields that cannot be saved, in form order: "ip", "port_http",
    // "port_socks5", "username", "password". Fields are judged trimmed; a port must be a whole
    // number from 1 to 65535.
    Q_INVOKABLE [[nodiscard]] QStringList invalidMockFields(const QString &ip, const QString &portHttp,
                                                           const QString &portSocks5, const QString &username,
                                                           const QString &password) const;
    // "Invalid: " and the keys, or empty when every field can be saved.
    Q_INVOKABLE [[nodiscard]] QString invalidMockMessage(const QString &ip, const QString &portHttp,
                                                        const QString &portSocks5, const QString &username,
                                                        const QString &password) const;
};

} // namespace tervane::app
