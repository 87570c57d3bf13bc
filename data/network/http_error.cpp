/*
 * Carries one failed request as an exception, with its kind, request, optional answer and optional
 * inner error. The log text is built once at construction and served by what().
 */
#include "data/network/http_error.h"

namespace tervane::data {

QString toString(HttpErrorType type)
{
    // Indexed by the enum's value, so the order must match HttpErrorType: cancel is 5 and names[5]
    // is "cancel".
    static const char *const names[] = {"connectionTimeout", "sendTimeout",     "receiveTimeout",
                                        "badCertificate",    "badResponse",     "cancel",
                                        "connectionError",   "unknown"};
    return QStringLiteral("HttpErrorType.") + QLatin1String(names[static_cast<int>(type)]);
}

// _what is declared last and so initialised last; toString() reads the type, request, message and
// response, which must be set by then.
HttpError::HttpError(HttpErrorType type, HttpRequest request, QString message, std::optional<HttpResponse> response,
                     std::exception_ptr inner)
    : _type(type)
    , _request(std::move(request))
    , _message(std::move(message))
    , _response(std::move(response))
    , _inner(std::move(inner))
    , _what(toString().toStdString())
{
}

std::optional<shared::RemoteException> HttpError::innerRemoteException() const
{
    if (!_inner)
        return std::nullopt;
    // An exception_ptr shows its type only when rethrown, so the error is thrown and caught here;
    // any other type gives nothing.
    try {
        std::rethrow_exception(_inner);
    } catch (const shared::RemoteException &exception) {
        return exception;
    } catch (...) {
        return std::nullopt;
    }
}

QString HttpError::toString() const
{
    // The query is left out: it may carry values the logs should not hold.
    QUrl url = _request.uri();
    url.setQuery(QString());
    QString text = QStringLiteral("HttpError [%1] %2 %3: %4")
                       .arg(data::toString(_type), QString::fromLatin1(_request.method),
                            url.toString(QUrl::RemoveUserInfo), _message);
    if (_response)
        text += QStringLiteral(" (status %1)").arg(_response->statusCode);
    return text;
}

const char *HttpError::what() const noexcept
{
    return _what.c_str();
}

} // namespace tervane::data
