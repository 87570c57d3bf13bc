/*
 * An error passes through unchanged unless it is server-defined and has no readable "detail". In
 * that case its messages are copied, "detail" is filled in, and a new exception is built around
 * them with the same kind, HTTP code, server status, error id and root exception.
 */
#include "app/logic/settings/password_refusal.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace tervane::app {

namespace {

// Gives nothing for a missing key, a value that is not a string (a list of strings included) or
// blank text, so the caller can move on to its next choice.
std::optional<QString> readableText(const QVariantMap &messages, const QString &key)
{
    const auto found = messages.constFind(key);
    if (found == messages.cend() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = found->toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

shared::RemoteException explainPasswordRefusal(const shared::RemoteException &error,
                                               const shared::AppLocalizations &l10n)
{
    if (error.kind() != shared::RemoteExceptionKind::serverDefined)
        return error;
    QVariantMap messages = error.generalMessages();
    if (readableText(messages, QStringLiteral("detail")))
        return error;
    std::optional<QString> text;
    // The first readable key wins: with a blank "message" and "Too short" under "password", the
    // text is "Too short".
    for (const QString &key :
         {QStringLiteral("message"), QStringLiteral("password"), QStringLiteral("non_field_errors")}) {
        if ((text = readableText(messages, key)))
            break;
    }
    // insert replaces a "detail" that was there but unreadable; the other messages stay.
    messages.insert(QStringLiteral("detail"),
                    text.value_or(l10n.pick(QStringLiteral("Сервер не принял новый пароль"),
                                            QStringLiteral("The server did not accept the new password"))));
    const std::optional<shared::ServerError> &server = error.serverError();
    return shared::RemoteException(error.kind(), error.httpErrorCode(),
                                   shared::ServerError(messages,
                                                       server ? server->generalServerStatusCode() : std::nullopt,
                                                       server ? server->generalServerErrorId() : std::nullopt),
                                   error.rootException());
}

} // namespace tervane::app
