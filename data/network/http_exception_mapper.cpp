/*
 * Translates transport failures into RemoteException and decides which failures count as refusals.
 * map() sorts the thrown error by type, and fromHttpError then goes by the HttpErrorType and, for
 * an answer, by its status and body.
 */
#include "data/network/http_exception_mapper.h"

#include "data/network/error_response_mappers.h"
#include "data/network/http_error.h"

namespace tervane::data {

namespace {

using shared::RemoteException;
using shared::RemoteExceptionKind;

bool isClientErrorStatus(int status)
{
    return status >= 400 && status < 500;
}

RemoteException fromHttpError(const HttpError &error)
{
    const QString root = error.toString();
    switch (error.type()) {
    case HttpErrorType::connectionTimeout:
    case HttpErrorType::sendTimeout:
    case HttpErrorType::receiveTimeout:
        return RemoteException(RemoteExceptionKind::timeout, {}, {}, root);
    case HttpErrorType::badCertificate:
        return RemoteException(RemoteExceptionKind::badCertificate, {}, {}, root);
    case HttpErrorType::badResponse: {
        // Without a response the status is -1 and the body null, which ends as serverUndefined.
        const int status = error.response() ? error.response()->statusCode : -1;
        const shared::Json body = error.response() ? error.response()->body : shared::Json();
        // A 502 with no body becomes serverUndefined with status 502; with a body, even plain text
        // held as a JSON string, it goes to the body mapper.
        if (body.is_null())
            return RemoteException(RemoteExceptionKind::serverUndefined, status, {}, root);
        return RemoteException(RemoteExceptionKind::serverDefined, status,
                               BaseErrorResponseMapper::fromType(body)->mapToEntity(body));
    }
    case HttpErrorType::cancel:
        return RemoteException(RemoteExceptionKind::cancellation);
    case HttpErrorType::connectionError:
        return RemoteException(RemoteExceptionKind::network, {}, {}, root);
    case HttpErrorType::unknown:
        // Leaves the switch so that a RemoteException set by an interceptor, such as noInternet,
        // reaches the caller unchanged.
        break;
    }
    if (auto inner = error.innerRemoteException())
        return *inner;
    return RemoteException(RemoteExceptionKind::unknown, {}, {}, root);
}

} // namespace

bool isRefusal(const HttpError &error)
{
    return error.type() == HttpErrorType::badResponse && error.response()
           && isClientErrorStatus(error.response()->statusCode);
}

bool isRefusal(const RemoteException &error)
{
    // Only these two kinds come from an answer of the server, so a status on another kind does not
    // count.
    const bool answered = error.kind() == RemoteExceptionKind::serverDefined
                          || error.kind() == RemoteExceptionKind::serverUndefined;
    return answered && error.httpErrorCode() && isClientErrorStatus(*error.httpErrorCode());
}

RemoteException HttpExceptionMapper::map(const std::exception_ptr &error) const
{
    try {
        // The pointer must not be null: rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(error);
    } catch (const HttpError &httpError) {
        // Must come before the std::exception handler, since HttpError derives from it. What the
        // body mapper throws here leaves map(), because sibling handlers do not catch it.
        return fromHttpError(httpError);
    } catch (const std::exception &other) {
        return RemoteException(RemoteExceptionKind::unknown, {}, {}, QString::fromUtf8(other.what()));
    } catch (...) {
        return RemoteException(RemoteExceptionKind::unknown, {}, {}, QStringLiteral("unknown error"));
    }
}

} // namespace tervane::data
