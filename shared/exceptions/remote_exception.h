#pragma once

#include "shared/exceptions/app_exception.h"

#include <QString>
#include <QVariantMap>

#include <exception>
#include <optional>
#include <string>

namespace tervane::shared {

// The order is the value's index and is relied upon by crash reports.
enum class RemoteExceptionKind {
    noInternet,
    network,
    serverDefined,
    serverUndefined,
    badCertificate,
    refreshTokenFailed,
    timeout,
    cancellation,
    unknown,
};

[[nodiscard]] QString toString(RemoteExceptionKind kind);

// The parsed error body of a failed response.
class ServerError {
public:
    ServerError() = default;
    explicit ServerError(QVariantMap generalMessages, std::optional<int> generalServerStatusCode = {},
                         std::optional<QString> generalServerErrorId = {});

    [[nodiscard]] const std::optional<int> &generalServerStatusCode() const { return _generalServerStatusCode; }
    [[nodiscard]] const std::optional<QString> &generalServerErrorId() const { return _generalServerErrorId; }
    [[nodiscard]] const QVariantMap &generalMessages() const { return _generalMessages; }

    // Deep equality of the message maps only, as the wire gives nothing else.
    [[nodiscard]] bool operator==(const ServerError &other) const;
    [[nodiscard]] QString toString() const;

private:
    std::optional<int> _generalServerStatusCode;
    std::optional<QString> _generalServerErrorId;
    QVariantMap _generalMessages;
};

// The one error of every failed web-API call.
class RemoteException : public AppException {
public:
    explicit RemoteException(RemoteExceptionKind kind, std::optional<int> httpErrorCode = {},
                             std::optional<ServerError> serverError = {}, QString rootException = {},
                             QString stackTrace = {});

    [[nodiscard]] RemoteExceptionKind kind() const { return _kind; }
    [[nodiscard]] const std::optional<int> &httpErrorCode() const { return _httpErrorCode; }
    [[nodiscard]] const std::optional<ServerError> &serverError() const { return _serverError; }
    // The original error's text form, kept for logs and crash reports.
    [[nodiscard]] const QString &rootException() const { return _rootException; }
    [[nodiscard]] QVariantMap generalMessages() const;

    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char *what() const noexcept override;

private:
    RemoteExceptionKind _kind;
    std::optional<int> _httpErrorCode;
    std::optional<ServerError> _serverError;
    QString _rootException;
    QString _stackTrace;
    std::string _what;
};

} // namespace tervane::shared
