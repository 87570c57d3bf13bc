/*
 * Holds the state of the sign-in, registration and password-recovery forms and drives their
 * requests. Text setters fill the fields, a verification method writes the error messages, and
 * only when the checks pass does it await the request method, which calls AuthService and then
 * changes the flow or navigates home. The error messages double as validation results, an empty
 * one meaning valid, and _isLoading blocks a second submission while one runs. Requests suspend,
 * so the store is checked through a QPointer before its members are used again. The methods
 * without the Async suffix start the coroutines for callers that do not wait.
 */
#include "app/logic/auth/auth_store.h"

#include "app/logic/auth/auth_messages.h"
#include "app/logic/auth/auth_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "app/navigation/navigation_service.h"
#include "paths/route_paths.h"
#include "resources/useful_methods.h"
#include "shared/async/spawn.h"
#include "shared/exceptions/remote_exception.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

namespace tervane::app {

namespace {

const QString &homePath = paths::home;

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// The mask has a fixed length, so it tells only whether a value is set: a secret of 4 characters
// and one of 20 both give three asterisks.
QString masked(const QString &secret)
{
    return secret.isEmpty() ? QString() : QStringLiteral("***");
}

} // namespace

AuthStore::AuthStore(AuthService *authService, SessionService *sessionService, shared::AppLocalizations localizations,
                     NavigationService &navigation, MainServiceLookup mainService, QObject *parent)
    : QObject(parent)
    , _authService(authService)
    , _sessionService(sessionService)
    , _l10n(localizations)
    , _navigation(navigation)
    , _mainService(std::move(mainService))
{
    // isGuest is computed from the session on each read and not stored here, so the session's
    // change signal has to be passed on as the store's own for observers to read it again.
    if (_sessionService)
        connect(_sessionService, &SessionService::sessionStateChanged, this,
                [this] { shared::notify(this, &AuthStore::isGuestChanged); });
}

AuthStore::~AuthStore() = default;

// Without a session service the answer is false, so the user does not count as a guest.
bool AuthStore::isGuest() const
{
    return _sessionService && _sessionService->isGuest();
}

void AuthStore::setEmailControllerText(const QString &text)
{
    if (_disposed)
        return;
    shared::Action action;
    shared::assign(this, _emailController, text, &AuthStore::emailControllerTextChanged);
    shared::assign(this, _emailText, withoutBlanks(text), &AuthStore::emailTextChanged);
}

// Spaces are dropped from the sign-in password as well, so a field holding only spaces counts as
// empty in the sign-in check.
void AuthStore::setPasswordControllerText(const QString &text)
{
    if (_disposed)
        return;
    shared::Action action;
    shared::assign(this, _passwordController, text, &AuthStore::passwordControllerTextChanged);
    shared::assign(this, _passwordText, withoutBlanks(text), &AuthStore::passwordTextChanged);
}

// Unlike the e-mail, the code is kept exactly as typed, so both copies hold the same text.
void AuthStore::setCodeControllerText(const QString &text)
{
    if (_disposed)
        return;
    shared::Action action;
    shared::assign(this, _codeController, text, &AuthStore::codeControllerTextChanged);
    shared::assign(this, _codeText, text, &AuthStore::codeTextChanged);
}

// Both copies are equal here. confirmRecoveryPassword relies on that: it validates the controller
// text, while the request sends the other one.
void AuthStore::setNewPasswordControllerText(const QString &text)
{
    if (_disposed)
        return;
    shared::Action action;
    shared::assign(this, _newPasswordController, text, &AuthStore::newPasswordControllerTextChanged);
    shared::assign(this, _newPasswordText, text, &AuthStore::newPasswordTextChanged);
}

// Each request method hands this to its BusyScope. The flag it sets is the one the verification
// methods test before they start.
void AuthStore::updateLoading(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoading, value, &AuthStore::isLoadingChanged);
}

void AuthStore::updateEmailErrorMessage(const QString &value)
{
    shared::Action action;
    shared::assign(this, _errorMessageEmail, value, &AuthStore::errorMessageEmailChanged);
}

void AuthStore::updatePasswordErrorMessage(const QString &value)
{
    shared::Action action;
    shared::assign(this, _errorMessagePassword, value, &AuthStore::errorMessagePasswordChanged);
}

void AuthStore::updateCodeErrorMessage(const QString &value)
{
    shared::Action action;
    shared::assign(this, _errorMessageCode, value, &AuthStore::errorMessageCodeChanged);
}

void AuthStore::updateNewPasswordErrorMessage(const QString &value)
{
    shared::Action action;
    shared::assign(this, _errorMessageNewPassword, value, &AuthStore::errorMessageNewPasswordChanged);
}

void AuthStore::setErrorMessageIsAccept(const QString &value)
{
    shared::Action action;
    shared::assign(this, _errorMessageIsAccept, value, &AuthStore::errorMessageIsAcceptChanged);
}

void AuthStore::setIsAccept(bool value)
{
    shared::Action action;
    shared::assign(this, _isAccept, value, &AuthStore::isAcceptChanged);
}

void AuthStore::clearMessages()
{
    shared::Action action;
    updateEmailErrorMessage(QString());
    updatePasswordErrorMessage(QString());
    updateCodeErrorMessage(QString());
}

// Checks the text without spaces, which is the one the requests send, so what is validated and
// what goes out cannot differ.
bool AuthStore::isEmailValid() const
{
    return !_emailText.isEmpty() && isValidEmail(_emailText);
}

// Old messages are cleared together with the flow change, so an error from one form does not
// appear on the next. The inner block ends the action before the navigation starts, so the new
// route is opened with the state already updated.
void AuthStore::changeAuthFlow(VariationAuthFlowScreen screen)
{
    {
        shared::Action action;
        clearMessages();
        shared::assign(this, _currentFlow, screen, &AuthStore::currentFlowChanged);
    }
    _navigation.go(routeOf(screen));
}

// Both fields are checked before deciding, so two mistakes show two messages at once. A field that
// is now valid gets an empty string, which also removes its message from an earlier attempt.
QCoro::Task<> AuthStore::verificationLoginParametersAsync()
{
    if (_isLoading)
        co_return;
    {
        shared::Action action;
        updateEmailErrorMessage(isEmailValid() ? QString() : auth_messages::invalidEmail(_l10n));
        // The sign-in password has no rule besides not being empty.
        updatePasswordErrorMessage(_passwordText.isEmpty() ? auth_messages::invalidPassword(_l10n) : QString());
    }
    if (_errorMessageEmail.isEmpty() && _errorMessagePassword.isEmpty())
        co_await loginUserRequest();
}

// Runs a sign-in whose fields were already checked. The steps depend on their order: the server
// accepts, the session becomes authenticated, the main service rereads its state and resets its
// navigation, and only then does the home route open.
QCoro::Task<> AuthStore::loginUserRequest()
{
    QPointer<AuthStore> self(this);
    // The lambda holds a raw this, valid only while the store lives, so the scope is given the
    // guarded pointer as well.
    shared::BusyScope loading(self, [this](bool value) { updateLoading(value); });
    QPointer<AuthService> service = _authService;
    QPointer<SessionService> session = _sessionService;
    // The navigation pointer and the lookup are copied out while the store is surely alive,
    // because the code after the awaits may not read its members unchecked.
    NavigationService *navigation = &_navigation;
    const MainServiceLookup mainService = _mainService;
    if (!service)
        co_return;
    // The callback can run while the coroutine is suspended, so it carries the guarded pointer and
    // does nothing if the store is gone.
    AuthService::ErrorCallback onError = [self](const shared::RemoteException &error) {
        if (self)
            self->onLoginError(error);
    };
    const bool signedIn = co_await service->requestLogin(_emailText, _passwordText, std::move(onError));
    // A failed sign-in has already been reported through onError, so it ends here quietly. The
    // store and the session are checked again because either may have been destroyed during the
    // request.
    if (!signedIn || !self || !session)
        co_return;
    co_await session->setAuthenticated();
    if (!self)
        co_return;
    // Both an empty lookup and one that returns null are accepted; the main service steps are then
    // skipped and the home route still opens.
    if (const auto main = mainService ? mainService() : nullptr) {
        co_await main->fetchIsAuth();
        main->resetNavigation();
    }
    if (self)
        navigation->go(homePath);
}

// An error without a server answer gives no code and so the general text, whereas
// invalidCredentials gives the text about a wrong login or password.
void AuthStore::onLoginError(const shared::RemoteException &error)
{
    // The handler shows nothing for this request: this is the one message of a failed sign-in.
    _navigation.showSnackBar(auth_messages::loginFailure(auth_messages::serverCode(error), _l10n), 5,
                             SnackBarType::error);
}

// The passed localizations serve only the terms message; the e-mail message uses the store's own.
// The terms are judged by _isAccept itself and not by their message.
QCoro::Task<> AuthStore::verificationRegistrationParametersAsync(shared::AppLocalizations localizations)
{
    if (_isLoading)
        co_return;
    {
        shared::Action action;
        updateEmailErrorMessage(isEmailValid() ? QString() : auth_messages::invalidEmail(_l10n));
        if (!_isAccept)
            setErrorMessageIsAccept(auth_messages::acceptTerms(localizations));
    }
    if (!_errorMessageEmail.isEmpty() || !_isAccept)
        co_return;
    QPointer<AuthStore> self(this);
    co_await registrationUserRequest();
    // The acceptance is withdrawn after the request whether it succeeded or not, so another
    // registration needs the terms accepted again.
    if (self)
        self->setIsAccept(false);
}

// There is no await after the check of self, so the store cannot vanish between the flow change
// and the snack bar.
QCoro::Task<> AuthStore::registrationUserRequest()
{
    QPointer<AuthStore> self(this);
    shared::BusyScope loading(self, [this](bool value) { updateLoading(value); });
    QPointer<AuthService> service = _authService;
    if (!service)
        co_return;
    // The handler's standard snack bar reports a failure ("user_exists_email" included).
    AuthService::ErrorCallback ignore = [](const shared::RemoteException &) {};
    const bool registered = co_await service->requestRegistration(_emailText, std::move(ignore));
    if (!registered || !self)
        co_return;
    // The e-mail stays in its field, so the sign-in form opens with it filled in.
    self->changeAuthFlow(VariationAuthFlowScreen::login);
    self->_navigation.showSnackBar(auth_messages::credentialsSent(self->_l10n), 3, SnackBarType::success);
}

QCoro::Task<> AuthStore::verificationRecoveryPasswordParametersAsync()
{
    if (_isLoading)
        co_return;
    // This overwrites the message on each attempt, so the test below sees the result of this check
    // and not an older one.
    updateEmailErrorMessage(isEmailValid() ? QString() : auth_messages::invalidEmail(_l10n));
    if (_errorMessageEmail.isEmpty())
        co_await recoveryPasswordRequest();
}

QCoro::Task<> AuthStore::recoveryPasswordRequest()
{
    QPointer<AuthStore> self(this);
    shared::BusyScope loading(self, [this](bool value) { updateLoading(value); });
    QPointer<AuthService> service = _authService;
    if (!service)
        co_return;
    // This request takes no error callback: the service has the handler show the failure, and the
    // form stays on its current step.
    const bool sent = co_await service->requestRecoveryPassword(_emailText);
    if (!sent || !self)
        co_return;
    self->changeAuthFlow(VariationAuthFlowScreen::enterCode);
    self->_navigation.showSnackBar(auth_messages::codeSent(self->_l10n), 3, SnackBarType::success);
}

QCoro::Task<> AuthStore::verificationConfirmationRecoveryPasswordParametersAsync()
{
    // The result is dropped here; sendCodeClearingPasswordAsync is the variant that acts on it.
    co_await confirmRecoveryPassword();
}

// Returns true only when the server confirmed the new password and the store still exists. Local
// checks, a running request and a refusal all give false and leave the typed values in place for
// another try.
QCoro::Task<bool> AuthStore::confirmRecoveryPassword()
{
    if (_isLoading)
        co_return false;
    {
        shared::Action action;
        updateEmailErrorMessage(isEmailValid() ? QString() : auth_messages::invalidEmail(_l10n));
        // Only an empty code is caught here. Whether it is the right one is known after the
        // request, and onConfirmationError then writes to this same message.
        updateCodeErrorMessage(_codeText.isEmpty() ? auth_messages::invalidCode(_l10n) : QString());
        updateNewPasswordErrorMessage(isValidPassword(_newPasswordController) ? QString()
                                                                              : auth_messages::invalidPassword(_l10n));
    }
    if (!_errorMessageEmail.isEmpty() || !_errorMessageNewPassword.isEmpty() || !_errorMessageCode.isEmpty())
        co_return false;
    QPointer<AuthStore> self(this);
    const bool confirmed = co_await confirmationRecoveryPasswordRequest();
    if (!confirmed || !self)
        co_return false;
    shared::Action action;
    // By now the request method has already switched to the sign-in flow, so these fields are
    // emptied after their form was left.
    self->setCodeControllerText(QString());
    self->setNewPasswordControllerText(QString());
    co_return true;
}

// The result is passed on even if the store was destroyed meanwhile, so the caller has to test its
// own guarded pointer before using the store.
QCoro::Task<bool> AuthStore::confirmationRecoveryPasswordRequest()
{
    QPointer<AuthStore> self(this);
    shared::BusyScope loading(self, [this](bool value) { updateLoading(value); });
    QPointer<AuthService> service = _authService;
    if (!service)
        co_return false;
    AuthService::ErrorCallback onError = [self](const shared::RemoteException &error) {
        if (self)
            self->onConfirmationError(error);
    };
    const bool confirmed =
        co_await service->requestConfirmationRecoveryPassword(_emailText, _codeText, _newPasswordText, std::move(onError));
    if (confirmed && self) {
        self->changeAuthFlow(VariationAuthFlowScreen::login);
        self->_navigation.showSnackBar(auth_messages::passwordUpdated(self->_l10n), 3, SnackBarType::success);
    }
    co_return confirmed;
}

// Sorts the failure by place: a wrong code appears under its field, the rest in a snack bar. An
// empty optional equals no enumerator, so a time-out without a server answer fails both
// comparisons and reaches requestFailure, which returns the time-out text.
void AuthStore::onConfirmationError(const shared::RemoteException &error)
{
    const auto code = auth_messages::serverCode(error);
    if (code == data::AuthErrorCode::passwordResetInvalidCode)
        updateCodeErrorMessage(auth_messages::incorrectCode(_l10n));
    else if (code == data::AuthErrorCode::passwordResetFailed)
        _navigation.showSnackBar(auth_messages::userNotFound(_l10n), 3, SnackBarType::error);
    else
        // No answer the form knows (no network, a time-out, a 5xx): said, and the form is kept.
        _navigation.showSnackBar(auth_messages::requestFailure(error, _l10n), 5, SnackBarType::error);
}

// Toggles the acceptance and clears the terms message in both directions. Withdrawing it shows no
// error until the next registration attempt checks it.
void AuthStore::acceptPrivacyPolicy()
{
    shared::Action action;
    setIsAccept(!_isAccept);
    setErrorMessageIsAccept(QString());
}

// After the await only the local navigation pointer is used, so the home route opens even if the
// store was destroyed meanwhile. The navigation service must therefore outlive this coroutine.
QCoro::Task<> AuthStore::enterGuestModeAsync()
{
    QPointer<SessionService> session = _sessionService;
    NavigationService *navigation = &_navigation;
    if (!session)
        co_return;
    co_await session->enterGuestMode();
    navigation->go(homePath);
}

// The fields are emptied before leaving, so the typed password and code do not stay in the store.
// After disposeControllers the text setters do nothing, and only the messages are cleared.
void AuthStore::closeAuthFlow()
{
    {
        shared::Action action;
        setEmailControllerText(QString());
        setPasswordControllerText(QString());
        setCodeControllerText(QString());
        clearMessages();
    }
    _navigation.go(homePath);
}

// From here on the text setters ignore their input. The loading flag and the messages do not test
// this flag, so a request still running can finish its updates.
void AuthStore::disposeControllers()
{
    _disposed = true;
}

void AuthStore::verificationLoginParameters()
{
    shared::spawn(verificationLoginParametersAsync());
}

void AuthStore::verificationRegistrationParameters(const QString &languageCode)
{
    // The language code is turned into localizations before the coroutine starts and passed by
    // value, so the coroutine does not depend on the caller's string.
    shared::spawn(verificationRegistrationParametersAsync(shared::AppLocalizations(shared::localeFromLanguageCode(languageCode))));
}

void AuthStore::verificationRecoveryPasswordParameters()
{
    shared::spawn(verificationRecoveryPasswordParametersAsync());
}

void AuthStore::verificationConfirmationRecoveryPasswordParameters()
{
    shared::spawn(verificationConfirmationRecoveryPasswordParametersAsync());
}

QCoro::Task<> AuthStore::sendCodeClearingPasswordAsync()
{
    QPointer<AuthStore> self(this);
    const bool confirmed = co_await confirmRecoveryPassword();
    // The old sign-in password is of no use once the new one is set; until then it stays.
    if (confirmed && self)
        self->setPasswordControllerText(QString());
}

void AuthStore::sendCodeClearingPassword()
{
    shared::spawn(sendCodeClearingPasswordAsync());
}

// The e-mail is kept, so a new code can be requested for the same address without typing it again.
// The code and new password are cleared because they belong to the abandoned attempt.
void AuthStore::returnToRecoveryPassword()
{
    changeAuthFlow(VariationAuthFlowScreen::recoveryPassword);
    shared::Action action;
    setCodeControllerText(QString());
    setNewPasswordControllerText(QString());
}

void AuthStore::enterGuestMode()
{
    shared::spawn(enterGuestModeAsync());
}

// The raw controller texts are left out and the secrets pass through masked. A new field that
// holds a secret needs the same treatment before it is added here.
QString AuthStore::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    QStringList lines{
        QStringLiteral("emailText: ") + _emailText,
        QStringLiteral("errorMessageEmail: ") + _errorMessageEmail,
        QStringLiteral("isAccept: ") + flag(_isAccept),
        QStringLiteral("errorMessageIsAccept: ") + _errorMessageIsAccept,
        // The debug text never carries a secret in the clear.
        QStringLiteral("passwordText: ") + masked(_passwordText),
        QStringLiteral("errorMessagePassword: ") + _errorMessagePassword,
        QStringLiteral("codeText: ") + masked(_codeText),
        QStringLiteral("errorMessageCode: ") + _errorMessageCode,
        QStringLiteral("newPasswordText: ") + masked(_newPasswordText),
        QStringLiteral("errorMessageNewPassword: ") + _errorMessageNewPassword,
        QStringLiteral("isLoading: ") + flag(_isLoading),
    };
    return lines.join(QLatin1Char('\n'));
}

} // namespace tervane::app

#include "moc_auth_store.cpp"
