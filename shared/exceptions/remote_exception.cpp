/*
 * Builds the readable text of a failed web-API call for logs and crash reports. Nested server
 * messages are flattened by two helpers that call each other, ServerError wraps that text with its
 * code and id, and RemoteException puts everything into one block. That block is made once, during
 * construction, and what() hands it out afterwards.
 */
#include "shared/exceptions/remote_exception.h"

#include <QStringList>

namespace tervane::shared {

namespace {

// Declared ahead because maps and values recurse into each other.
QString variantToText(const QVariant &value);

QString mapToText(const QVariantMap &map)
{
    QStringList parts;
    // QVariantMap iterates in key order, so equal maps print alike. A map with "b" as 1 and "a" as
    // a list of 2 and an invalid value prints as {a: [2, null], b: 1}.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << it.key() + QStringLiteral(": ") + variantToText(it.value());
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

QString variantToText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    if (value.typeId() == QMetaType::QVariantMap)
        return mapToText(value.toMap());
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList parts;
        for (const auto &item : value.toList())
            parts << variantToText(item);
        return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
    }
    // Other types rely on QVariant's own conversion, which gives an empty string where none
    // exists.
    return value.toString();
}

} // namespace

QString toString(RemoteExceptionKind kind)
{
    // Indexed by the enumerator's value without a bounds check, so a new kind needs its name at
    // the same position here.
    static const char *const names[] = {"noInternet", "network", "serverDefined", "serverUndefined", "badCertificate",
                                        "refreshTokenFailed", "timeout", "cancellation", "unknown"};
    return QStringLiteral("RemoteExceptionKind.") + QLatin1String(names[static_cast<int>(kind)]);
}

ServerError::ServerError(QVariantMap generalMessages, std::optional<int> generalServerStatusCode,
                         std::optional<QString> generalServerErrorId)
    : _generalServerStatusCode(generalServerStatusCode)
    , _generalServerErrorId(std::move(generalServerErrorId))
    , _generalMessages(std::move(generalMessages))
{
}

bool ServerError::operator==(const ServerError &other) const
{
    // QVariant compares nested maps and lists element by element.
    return _generalMessages == other._generalMessages;
}

QString ServerError::toString() const
{
    // The three texts go into one arg() call, which substitutes them in a single pass. With
    // chained calls, a "%2" inside a server message could be taken for a placeholder.
    return QStringLiteral("ServerError(generalServerStatusCode: %1, generalServerErrorId: %2, generalMessages: %3)")
        .arg(_generalServerStatusCode ? QString::number(*_generalServerStatusCode) : QStringLiteral("null"),
             _generalServerErrorId.value_or(QStringLiteral("null")), mapToText(_generalMessages));
}

// _what is filled by calling toString() on the object under construction. This works because _what
// is declared last, so the members that toString() reads are already initialised; a new member
// used there must be declared before it.
RemoteException::RemoteException(RemoteExceptionKind kind, std::optional<int> httpErrorCode,
                                 std::optional<ServerError> serverError, QString rootException, QString stackTrace)
    : _kind(kind)
    , _httpErrorCode(httpErrorCode)
    , _serverError(std::move(serverError))
    , _rootException(std::move(rootException))
    , _stackTrace(std::move(stackTrace))
    , _what(toString().toStdString())
{
}

QVariantMap RemoteException::generalMessages() const
{
    // Without a parsed server error the result is an empty map, so callers need no check of their
    // own.
    return _serverError ? _serverError->generalMessages() : QVariantMap{};
}

QString RemoteException::toString() const
{
    const QString indent(6, QLatin1Char(' '));
    QStringList lines;
    lines << QStringLiteral("RemoteException: {");
    // The qualification is needed: inside the class, the member toString() hides the namespace
    // function of that name.
    lines << indent + QStringLiteral("kind: ") + shared::toString(_kind);
    lines << indent + QStringLiteral("httpErrorCode: ")
                 + (_httpErrorCode ? QString::number(*_httpErrorCode) : QStringLiteral("null")) + QLatin1Char(',');
    lines << indent + QStringLiteral("serverError: ")
                 + (_serverError ? _serverError->toString() : QStringLiteral("null")) + QLatin1Char(',');
    lines << indent + QStringLiteral("rootException: ")
                 + (_rootException.isEmpty() ? QStringLiteral("null") : _rootException) + QLatin1Char(',');
    lines << indent + QStringLiteral("generalServerMessage: ") + mapToText(generalMessages()) + QLatin1Char(',');
    // This line and the next are constant text. The parsed status code and error id, when present,
    // appear in the serverError line above.
    lines << indent + QStringLiteral("generalServerErrorCode: -1,");
    lines << indent + QStringLiteral("generalServerErrorId: ,");
    lines << indent + QStringLiteral("stackTrace: ") + _stackTrace;
    lines << QStringLiteral("}");
    return lines.join(QLatin1Char('\n'));
}

const char *RemoteException::what() const noexcept
{
    // The pointer refers to the stored string and is valid only while this exception lives.
    // Returning stored text also keeps this noexcept function from allocating.
    return _what.c_str();
}

} // namespace tervane::shared
