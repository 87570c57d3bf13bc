#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// The password page's own state: the two fields, their error texts and the busy flag. "Apply"
// checks the fields on the device; only a valid, repeated password is handed on (submitRequested),
// and the page reports the end of the change with finish(), which empties both fields once the
// password has changed and keeps them after a refusal.
class ChangePasswordForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(QString repeatPassword READ repeatPassword WRITE setRepeatPassword NOTIFY repeatPasswordChanged)
    // Empty: no error.
    Q_PROPERTY(QString newPasswordError READ newPasswordError NOTIFY errorsChanged)
    Q_PROPERTY(QString repeatPasswordError READ repeatPasswordError NOTIFY errorsChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
public:
    explicit ChangePasswordForm(QObject *parent = nullptr);

    [[nodiscard]] QString newPassword() const { return _newPassword; }
    [[nodiscard]] QString repeatPassword() const { return _repeatPassword; }
    [[nodiscard]] QString newPasswordError() const { return _newPasswordError; }
    [[nodiscard]] QString repeatPasswordError() const { return _repeatPasswordError; }
    [[nodiscard]] bool isBusy() const { return _isBusy; }
    void setNewPassword(const QString &text);
    void setRepeatPassword(const QString &text);

    // Clears both errors, then: different texts (compared exactly) fail on the repeat field, a
    // password that breaks the rules fails on the first field; otherwise the form turns busy and
    // asks for the change. True when it asked.
    Q_INVOKABLE bool apply(const QString &languageCode);
    // The change has ended: no longer busy; both fields empty when the password changed.
    Q_INVOKABLE void finish(bool changed);

Q_SIGNALS:
    void newPasswordChanged();
    void repeatPasswordChanged();
    void errorsChanged();
    void isBusyChanged();
    void submitRequested(const QString &password);

private:
    void setErrors(const QString &newPasswordError, const QString &repeatPasswordError);
    void setBusy(bool busy);

    QString _newPassword;
    QString _repeatPassword;
    QString _newPasswordError;
    QString _repeatPasswordError;
    bool _isBusy = false;
};

} // namespace tervane::app
