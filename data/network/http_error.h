#pragma once

#include "data/network/http_request.h"
#include "data/network/http_response.h"
#include "shared/exceptions/remote_exception.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace tervane::data {

// What went wrong in the HTTP client.
enum class HttpErrorType {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    // An answer with a status outside 200 to 299; the answer is kept.
    badResponse,
    cancel,
    connectionError,
    // Anything else; an interceptor's rejection carries its RemoteException as the inner error.
    unknown,
};

[[nodiscard]] QString toString(HttpErrorType type);

// The failure of one request of the HTTP client.
class HttpError : public std::exception {
public:
    HttpError(HttpErrorType type, HttpRequest request, QString message, std::optional<HttpResponse> response = {},
              std::exception_ptr inner = {});

    [[nodiscard]] HttpErrorType type() const { return _type; }
    [[nodiscard]] const HttpRequest &request() const { return _request; }
    [[nodiscard]] const std::optional<HttpResponse> &response() const { return _response; }
    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] const std::exception_ptr &inner() const { return _inner; }
    // The inner error when it is a RemoteException.
    [[nodiscard]] std::optional<shared::RemoteException> innerRemoteException() const;

    // No body, no headers: safe for logs.
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char *what() const noexcept override;

private:
    HttpErrorType _type;
    HttpRequest _request;
    QString _message;
    std::optional<HttpResponse> _response;
    std::exception_ptr _inner;
    std::string _what;
};

} // namespace tervane::data
