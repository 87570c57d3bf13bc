/*
 * Holds a password change from the typed text to the end of the request. apply() clears old
 * errors, compares the two fields, checks the password rules, turns busy and only then emits
 * submitRequested; finish() must follow, since nothing else ends the busy state. Each setter
 * returns early on an equal value, so a change signal means a real change.
 */
#include "qml/settings/change_password_form.h"

#include "resources/useful_methods.h"
#include "shared/l10n/localization.h"

namespace tervane::app {

ChangePasswordForm::ChangePasswordForm(QObject *parent)
    : QObject(parent)
{
}

void ChangePasswordForm::setNewPassword(const QString &text)
{
    if (_newPassword == text)
        return;
    _newPassword = text;
    Q_EMIT newPasswordChanged();
}

void ChangePasswordForm::setRepeatPassword(const QString &text)
{
    if (_repeatPassword == text)
        return;
    _repeatPassword = text;
    Q_EMIT repeatPasswordChanged();
}

bool ChangePasswordForm::apply(const QString &languageCode)
{
    const auto l10n = shared::AppLocalizations::forLanguageCode(languageCode);
    setErrors({}, {});
    // Two empty fields are equal and pass this test, so refusing an empty password is left to the
    // rules check below.
    if (_newPassword != _repeatPassword) {
        setErrors({}, l10n.pick(QStringLiteral("Пароли не совпадают"), QStringLiteral("Passwords do not match")));
        return false;
    }
    if (!isValidPassword(_newPassword)) {
        setErrors(l10n.pick(QStringLiteral("Некорректный пароль"), QStringLiteral("Invalid password")), {});
        return false;
    }
    // Busy is set before the signal because a directly connected receiver may call finish() at
    // once; in the other order the form would then stay busy.
    setBusy(true);
    Q_EMIT submitRequested(_newPassword);
    return true;
}

void ChangePasswordForm::finish(bool changed)
{
    if (changed) {
        setNewPassword({});
        setRepeatPassword({});
    }
    setBusy(false);
}

void ChangePasswordForm::setErrors(const QString &newPasswordError, const QString &repeatPasswordError)
{
    if (_newPasswordError == newPasswordError && _repeatPasswordError == repeatPasswordError)
        return;
    _newPasswordError = newPasswordError;
    _repeatPasswordError = repeatPasswordError;
    Q_EMIT errorsChanged();
}

void ChangePasswordForm::setBusy(bool busy)
{
    if (_isBusy == busy)
        return;
    _isBusy = busy;
    Q_EMIT isBusyChanged();
}

} // namespace tervane::app

#include "moc_change_password_form.cpp"
