#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <string>

namespace tessel::singbox {

// Base of the core client's errors: a message and a text form that carries what a user or a log
// needs (the text form is what a failed connection shows).
class SingboxError : public std::exception {
public:
    [[nodiscard]] virtual QString message() const = 0;
    [[nodiscard]] virtual QString toString() const = 0;
    [[nodiscard]] const char *what() const noexcept override;

protected:
    // Derived constructors call this once their fields are set.
    void fixText();

private:
    std::string _what;
};

// A failed start, check or stop, with the daemon's reason: "CONNECT_FAILED", "INVALID_CONFIG",
// "DISCONNECT_FAILED".
class PlatformException : public SingboxError {
public:
    PlatformException(QString code, QString message);
    [[nodiscard]] const QString &code() const { return _code; }
    [[nodiscard]] QString message() const override { return _message; }
    [[nodiscard]] QString toString() const override;

private:
    QString _code;
    QString _message;
};

inline const QString kConnectFailed = QStringLiteral("CONNECT_FAILED");
inline const QString kInvalidConfig = QStringLiteral("INVALID_CONFIG");
inline const QString kDisconnectFailed = QStringLiteral("DISCONNECT_FAILED");

// A gRPC call that ended with a status other than OK. The code is gRPC's status code.
class GrpcError : public SingboxError {
public:
    GrpcError(int code, QString message);
    [[nodiscard]] int code() const { return _code; }
    [[nodiscard]] QString codeName() const;
    [[nodiscard]] QString message() const override { return _message; }
    [[nodiscard]] QString toString() const override;

private:
    int _code;
    QString _message;
};

// Misuse or an impossible state: an operation before initialisation, a worker without a port.
class StateError : public SingboxError {
public:
    explicit StateError(QString message);
    [[nodiscard]] QString message() const override { return _message; }
    [[nodiscard]] QString toString() const override;

private:
    QString _message;
};

// The configuration-check worker started but reported no usable port.
class WorkerNotReadyException : public StateError {
public:
    using StateError::StateError;
};

// A program that ran but failed: the executable, its arguments and what went wrong.
class ProcessException : public SingboxError {
public:
    ProcessException(QString executable, QStringList arguments, QString message, int exitCode = 0);
    [[nodiscard]] const QString &executable() const { return _executable; }
    [[nodiscard]] const QStringList &arguments() const { return _arguments; }
    [[nodiscard]] int exitCode() const { return _exitCode; }
    [[nodiscard]] QString message() const override { return _message; }
    [[nodiscard]] QString toString() const override;

private:
    QString _executable;
    QStringList _arguments;
    QString _message;
    int _exitCode;
};

// The daemon's service command run through pkexec failed for another reason than a refusal:
// "elevated service command failed", with the daemon program, the service arguments and pkexec's
// exit code (its error output is logged, not carried).
class ElevatedCommandException : public ProcessException {
public:
    ElevatedCommandException(QString executable, QStringList arguments, int exitCode);
};

// The privilege-elevation tool cannot be started.
class ProcessNotFoundException : public SingboxError {
public:
    ProcessNotFoundException();
    [[nodiscard]] QString message() const override;
    [[nodiscard]] QString toString() const override { return message(); }
};

// The daemon program is in none of the places it is looked for.
class DaemonNotFoundException : public SingboxError {
public:
    explicit DaemonNotFoundException(QString path);
    [[nodiscard]] const QString &path() const { return _path; }
    [[nodiscard]] QString message() const override;
    [[nodiscard]] QString toString() const override { return message(); }

private:
    QString _path;
};

// A wait that ran out of time.
class TimeoutException : public SingboxError {
public:
    explicit TimeoutException(QString message);
    [[nodiscard]] QString message() const override { return _message; }
    [[nodiscard]] QString toString() const override;

private:
    QString _message;
};

// A gRPC error as the platform error `code`: its message is the gRPC error's message, or the gRPC
// error's full text when that carries none.
[[nodiscard]] PlatformException platformErrorOf(const QString &code, const GrpcError &error);

// The text form of any error that reaches the client's callers.
[[nodiscard]] QString describeError(const std::exception_ptr &error);

} // namespace tessel::singbox
