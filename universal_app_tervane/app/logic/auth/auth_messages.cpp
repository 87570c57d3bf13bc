/*
 * Supplies the texts of the sign-in forms by handing a Russian and an English variant to the
 * localization object's pick, and decides which text a failed request gets. For a failed sign-in,
 * serverCode first turns the error into an optional typed code and loginFailure maps that code to
 * a text. For other failures requestFailure works from the kind of the error instead. The
 * functions keep no state, and somethingWentWrong is the shared fallback of both mappings.
 */
#include "app/logic/auth/auth_messages.h"

#include "app/network/network_request_handler.h"
#include "data/network/http_exception_mapper.h"
#include "shared/exceptions/remote_exception.h"

namespace tervane::app::auth_messages {

QString invalidEmail(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Некорректный email"), QStringLiteral("Invalid email"));
}

QString invalidPassword(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Некорректный пароль"), QStringLiteral("Invalid password"));
}

QString invalidCode(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Некорректный код"), QStringLiteral("Invalid code"));
}

QString acceptTerms(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Примите условия"), QStringLiteral("Accept the terms"));
}

QString incorrectCode(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Неверный код"), QStringLiteral("Incorrect code"));
}

QString userNotFound(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Пользователь не найден"), QStringLiteral("User not found"));
}

QString somethingWentWrong(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Что-то пошло не так. Попробуйте еще раз"),
                     QStringLiteral("Something went wrong. Please try again!"));
}

QString credentialsSent(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Вам на почту отправлен логин и пароль!"),
                     QStringLiteral("Your login and password have been sent to your email!"));
}

QString codeSent(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Вам на почту отправлен код!"), QStringLiteral("A code has been sent to your email!"));
}

QString passwordUpdated(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Пароль обновлен!"), QStringLiteral("Password updated!"));
}

QString requestFailure(const shared::RemoteException &error, const shared::AppLocalizations &l10n)
{
    // A server-defined error that is not a refusal leaves the switch through break and gets the
    // general text, as do the kinds not listed. A time-out, for example, returns its own text and
    // never reaches the last line.
    switch (error.kind()) {
    case shared::RemoteExceptionKind::noInternet:
        return l10n.pick(QStringLiteral("Нет подключения к интернету"), QStringLiteral("No internet connection"));
    case shared::RemoteExceptionKind::timeout:
        return l10n.pick(QStringLiteral("Превышено время ожидания. Попробуйте еще раз"),
                         QStringLiteral("Request timed out. Please try again"));
    case shared::RemoteExceptionKind::serverDefined:
        // The server's own words for its refusal; a 5xx says nothing the person can act on.
        if (data::isRefusal(error))
            return NetworkRequestHandler::serverErrorText(error, l10n);
        break;
    default: break;
    }
    return somethingWentWrong(l10n);
}

std::optional<data::AuthErrorCode> serverCode(const shared::RemoteException &error)
{
    // The server error is optional and is dereferenced below, so an error that carries none, such
    // as a lost connection, has to leave here.
    if (!error.serverError())
        return std::nullopt;
    return data::authErrorCodeFromCode(error.serverError()->generalMessages().value(QStringLiteral("error")));
}

QString loginFailure(std::optional<data::AuthErrorCode> code, const shared::AppLocalizations &l10n)
{
    // The empty optional must be handled before the switch dereferences it.
    if (!code)
        return somethingWentWrong(l10n);
    switch (*code) {
    case data::AuthErrorCode::emailInvalid:
        return invalidEmail(l10n);
    case data::AuthErrorCode::invalidCredentials:
        return l10n.pick(QStringLiteral("Неверный логин или пароль"), QStringLiteral("Incorrect login or password"));
    // An inactive account is reported with the same text as an unknown user, while a wrong login
    // or password gets one text that does not say which of the two failed.
    case data::AuthErrorCode::userInactive:
        return userNotFound(l10n);
    default:
        return somethingWentWrong(l10n);
    }
}

} // namespace tervane::app::auth_messages
