#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace tervane::testing {

// The logo store's dialog flags and actions: the dialog opens at the fifth tap (or at once by
// openDialog()), the password and the server switch are set by a test, the calls recorded.
class FakeLogoStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDialogOpen MEMBER isDialogOpen NOTIFY isDialogOpenChanged)
    Q_PROPERTY(bool isSwitchingServer MEMBER isSwitchingServer NOTIFY changed)
    Q_PROPERTY(bool hasSwitchServerError MEMBER hasSwitchServerError NOTIFY changed)
    Q_PROPERTY(bool isPasswordVerified MEMBER isPasswordVerified NOTIFY changed)
    Q_PROPERTY(bool hasPasswordError MEMBER hasPasswordError NOTIFY changed)
    Q_PROPERTY(bool canSwitchServer MEMBER canSwitchServer NOTIFY changed)
    Q_PROPERTY(bool isUsingProdServer MEMBER isUsingProdServer NOTIFY changed)
public:
    using QObject::QObject;

    bool isDialogOpen = false;
    bool isSwitchingServer = false;
    bool hasSwitchServerError = false;
    bool isPasswordVerified = false;
    bool hasPasswordError = false;
    bool canSwitchServer = true;
    bool isUsingProdServer = true;
    int taps = 0;
    // The password that unlocks.
    QString password = QStringLiteral("letmein");
    // "verify:<text>", "clearPasswordError", "switchServer", "closeDialog".
    QStringList calls;

    void publish() { Q_EMIT changed(); }
    void openDialog()
    {
        isDialogOpen = true;
        Q_EMIT isDialogOpenChanged();
    }

    Q_INVOKABLE void registerLogoTap()
    {
        if (isDialogOpen || ++taps < 5)
            return;
        openDialog();
    }
    Q_INVOKABLE void verifyPassword(const QString &text)
    {
        calls << QStringLiteral("verify:") + text;
        isPasswordVerified = text == password;
        hasPasswordError = !isPasswordVerified;
        publish();
    }
    Q_INVOKABLE void clearPasswordError()
    {
        calls << QStringLiteral("clearPasswordError");
        hasPasswordError = false;
        publish();
    }
    Q_INVOKABLE void switchServer() { calls << QStringLiteral("switchServer"); }
    Q_INVOKABLE void closeDialog()
    {
        calls << QStringLiteral("closeDialog");
        isDialogOpen = false;
        taps = 0;
        hasSwitchServerError = false;
        isPasswordVerified = false;
        hasPasswordError = false;
        publish();
        Q_EMIT isDialogOpenChanged();
    }

Q_SIGNALS:
    void changed();
    void isDialogOpenChanged();
};

// Makes a logo store per view, as the program's factory does; the stores it made stay listed.
class FakeLogoStoreFactory : public QObject {
    Q_OBJECT
public:
    QList<QPointer<FakeLogoStore>> made;

    Q_INVOKABLE QObject *create(QObject *owner)
    {
        auto *store = new FakeLogoStore(owner);
        made.append(store);
        return store;
    }
};

} // namespace tervane::testing
