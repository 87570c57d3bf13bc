#pragma once

#include "app/logic/auth/variation_auth_flow_screen.h"
#include "shared/l10n/localization.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace tervane::shared {
class RemoteException;
}

namespace tervane::app {

class AuthService;
class MainService;
class NavigationService;
class SessionService;

// The state of the four sign-in forms: what is typed, the messages under the fields and the busy
// flag; it validates input, sends the sign-in, registration and recovery requests through
// AuthService and moves between the forms. One per sign-in shell.
//
// The text fields' contents ("controllers") are the *ControllerText properties: views show them
// and report every edit through the matching setter, whose listener derives the observable text
// (the e-mail and password without blanks). The store's texts come from the localisation in force
// when it was built.
class AuthStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString emailText READ emailText NOTIFY emailTextChanged)
    Q_PROPERTY(QString errorMessageEmail READ errorMessageEmail NOTIFY errorMessageEmailChanged)
    Q_PROPERTY(bool isAccept READ isAccept NOTIFY isAcceptChanged)
    Q_PROPERTY(QString errorMessageIsAccept READ errorMessageIsAccept NOTIFY errorMessageIsAcceptChanged)
    Q_PROPERTY(QString passwordText READ passwordText NOTIFY passwordTextChanged)
    Q_PROPERTY(QString errorMessagePassword READ errorMessagePassword NOTIFY errorMessagePasswordChanged)
    Q_PROPERTY(QString codeText READ codeText NOTIFY codeTextChanged)
    Q_PROPERTY(QString errorMessageCode READ errorMessageCode NOTIFY errorMessageCodeChanged)
    Q_PROPERTY(QString newPasswordText READ newPasswordText NOTIFY newPasswordTextChanged)
    Q_PROPERTY(QString errorMessageNewPassword READ errorMessageNewPassword NOTIFY errorMessageNewPasswordChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(tervane::app::auth_flow::VariationAuthFlowScreen currentFlow READ currentFlow NOTIFY currentFlowChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY isGuestChanged)
    Q_PROPERTY(QString emailControllerText READ emailControllerText WRITE setEmailControllerText NOTIFY emailControllerTextChanged)
    Q_PROPERTY(QString passwordControllerText READ passwordControllerText WRITE setPasswordControllerText NOTIFY passwordControllerTextChanged)
    Q_PROPERTY(QString codeControllerText READ codeControllerText WRITE setCodeControllerText NOTIFY codeControllerTextChanged)
    Q_PROPERTY(QString newPasswordControllerText READ newPasswordControllerText WRITE setNewPasswordControllerText NOTIFY newPasswordControllerTextChanged)

public:
    // The main service, looked up when a sign-in has succeeded.
    using MainServiceLookup = std::function<std::shared_ptr<MainService>()>;

    AuthStore(AuthService *authService, SessionService *sessionService, shared::AppLocalizations localizations,
              NavigationService &navigation, MainServiceLookup mainService, QObject *parent = nullptr);
    ~AuthStore() override;

    [[nodiscard]] QString emailText() const { return _emailText; }
    [[nodiscard]] QString errorMessageEmail() const { return _errorMessageEmail; }
    [[nodiscard]] bool isAccept() const { return _isAccept; }
    [[nodiscard]] QString errorMessageIsAccept() const { return _errorMessageIsAccept; }
    [[nodiscard]] QString passwordText() const { return _passwordText; }
    [[nodiscard]] QString errorMessagePassword() const { return _errorMessagePassword; }
    [[nodiscard]] QString codeText() const { return _codeText; }
    [[nodiscard]] QString errorMessageCode() const { return _errorMessageCode; }
    [[nodiscard]] QString newPasswordText() const { return _newPasswordText; }
    [[nodiscard]] QString errorMessageNewPassword() const { return _errorMessageNewPassword; }
    [[nodiscard]] bool isLoading() const { return _isLoading; }
    [[nodiscard]] VariationAuthFlowScreen currentFlow() const { return _currentFlow; }
    [[nodiscard]] bool isGuest() const;

    [[nodiscard]] QString emailControllerText() const { return _emailController; }
    [[nodiscard]] QString passwordControllerText() const { return _passwordController; }
    [[nodiscard]] QString codeControllerText() const { return _codeController; }
    [[nodiscard]] QString newPasswordControllerText() const { return _newPasswordController; }
    void setEmailControllerText(const QString &text);
    void setPasswordControllerText(const QString &text);
    void setCodeControllerText(const QString &text);
    void setNewPasswordControllerText(const QString &text);

    // Clears the e-mail, password and code messages and shows the form.
    Q_INVOKABLE void changeAuthFlow(tervane::app::auth_flow::VariationAuthFlowScreen screen);

    // Every action a view calls is a Q_INVOKABLE that starts the work without waiting; C++ that
    // needs the outcome awaits the same name with "Async".

    // Validate the form and, when it is valid and no request is running, send it. A tap while a
    // request runs sends nothing.
    Q_INVOKABLE void verificationLoginParameters();
    QCoro::Task<> verificationLoginParametersAsync();
    // languageCode: the view's localisation ("ru" or "en") for the terms message.
    Q_INVOKABLE void verificationRegistrationParameters(const QString &languageCode);
    QCoro::Task<> verificationRegistrationParametersAsync(shared::AppLocalizations localizations);
    Q_INVOKABLE void verificationRecoveryPasswordParameters();
    QCoro::Task<> verificationRecoveryPasswordParametersAsync();
    Q_INVOKABLE void verificationConfirmationRecoveryPasswordParameters();
    QCoro::Task<> verificationConfirmationRecoveryPasswordParametersAsync();
    // True when the new password was set.
    QCoro::Task<bool> confirmRecoveryPassword();

    QCoro::Task<> loginUserRequest();
    QCoro::Task<> registrationUserRequest();
    QCoro::Task<> recoveryPasswordRequest();
    QCoro::Task<bool> confirmationRecoveryPasswordRequest();

    // The terms check box.
    Q_INVOKABLE void acceptPrivacyPolicy();
    // "Use your own proxies": a guest session, then "/home".
    Q_INVOKABLE void enterGuestMode();
    QCoro::Task<> enterGuestModeAsync();
    // "Back" of a guest who opened the forms from the settings: clears the fields, then "/home".
    Q_INVOKABLE void closeAuthFlow();
    // The shell is done with the store: later edits are ignored.
    void disposeControllers();

    // The code form's "Send": starts the code's check; the sign-in password field empties only
    // once the new password is set (a failure keeps everything the person typed).
    Q_INVOKABLE void sendCodeClearingPassword();
    QCoro::Task<> sendCodeClearingPasswordAsync();
    // The code form's "Cancel": back to the recovery form with the code and new-password fields
    // emptied.
    Q_INVOKABLE void returnToRecoveryPassword();

    // The eleven observables, one "name: value" a line; the passwords are masked.
    [[nodiscard]] QString toString() const;

Q_SIGNALS:
    void emailTextChanged();
    void errorMessageEmailChanged();
    void isAcceptChanged();
    void errorMessageIsAcceptChanged();
    void passwordTextChanged();
    void errorMessagePasswordChanged();
    void codeTextChanged();
    void errorMessageCodeChanged();
    void newPasswordTextChanged();
    void errorMessageNewPasswordChanged();
    void isLoadingChanged();
    void currentFlowChanged();
    void isGuestChanged();
    void emailControllerTextChanged();
    void passwordControllerTextChanged();
    void codeControllerTextChanged();
    void newPasswordControllerTextChanged();

private:
    void updateLoading(bool value);
    void updateEmailErrorMessage(const QString &value);
    void updatePasswordErrorMessage(const QString &value);
    void updateCodeErrorMessage(const QString &value);
    void updateNewPasswordErrorMessage(const QString &value);
    void setErrorMessageIsAccept(const QString &value);
    void setIsAccept(bool value);
    void clearMessages();
    [[nodiscard]] bool isEmailValid() const;
    void onLoginError(const shared::RemoteException &error);
    void onConfirmationError(const shared::RemoteException &error);

    QPointer<AuthService> _authService;
    QPointer<SessionService> _sessionService;
    shared::AppLocalizations _l10n;
    NavigationService &_navigation;
    MainServiceLookup _mainService;
    bool _disposed = false;

    QString _emailText;
    QString _errorMessageEmail;
    bool _isAccept = false;
    QString _errorMessageIsAccept;
    QString _passwordText;
    QString _errorMessagePassword;
    QString _codeText;
    QString _errorMessageCode;
    QString _newPasswordText;
    QString _errorMessageNewPassword;
    bool _isLoading = false;
    VariationAuthFlowScreen _currentFlow = VariationAuthFlowScreen::login;

    QString _emailController;
    QString _passwordController;
    QString _codeController;
    QString _newPasswordController;
};

} // namespace tervane::app
