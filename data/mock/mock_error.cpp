/*
 * Turns a sample JSON body into the RemoteException that a mock source fails with, and keeps one
 * ready-made problem-details body.
 */
#include "data/mock/mock_error.h"

#include "data/network/error_response_mappers.h"

namespace tervane::data {

shared::RemoteException mockError(const shared::Json &body)
{
    // The body is used twice: fromType() picks the mapper by it, and that mapper then reads it.
    return shared::RemoteException(shared::RemoteExceptionKind::serverUndefined, std::nullopt,
                                   BaseErrorResponseMapper::fromType(body)->mapToEntity(body));
}

const shared::Json &GeneralErrorMocks::error500()
{
    static const shared::Json body = [] {
        shared::Json problem = shared::Json::object();
        problem["type"] = "https://tools.ietf.org/html/rfc9110#section-15.6.1";
        problem["title"] = "An error occurred while processing your request.";
        problem["status"] = 500;
        problem["detail"] = "Непредвиденное исключение";
        return problem;
    }();
    return body;
}

} // namespace tervane::data
