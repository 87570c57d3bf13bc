#pragma once

#include <QHash>
#include <QString>

namespace tervane::testing {

// Canned data of the sign-in area.
struct FakeAuthArea {
    // The code every password-recovery e-mail "sends".
    QString recoveryCode = QStringLiteral("123456");
    // Accounts that asked for a recovery code, by lower-cased e-mail.
    QHash<QString, bool> recoveryRequested;
    // The password given to accounts made by registration.
    QString registeredPassword = QStringLiteral("registered-password");
};

} // namespace tervane::testing
