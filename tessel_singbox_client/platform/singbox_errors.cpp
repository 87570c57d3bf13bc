/*
 * Builds the texts of the core client's errors and converts between error kinds. A constructor
 * stores its fields and then calls fixText(), which renders toString() once into the string that
 * what() returns. Subclasses that change no text rely on their base constructor for this.
 * platformErrorOf() turns a gRPC failure into a platform error, and describeError() reduces
 * whatever was caught to one displayable string.
 */
#include "tessel_singbox_client/platform/singbox_errors.h"

#include <array>

namespace tessel::singbox {

const char *SingboxError::what() const noexcept
{
    // The pointer is valid as long as the exception object lives and its text is not rebuilt.
    return _what.c_str();
}

void SingboxError::fixText()
{
    // During construction a virtual call reaches only the class whose constructor is running, so
    // this must be called from the class that defines the text, not from SingboxError.
    _what = toString().toStdString();
}

PlatformException::PlatformException(QString code, QString message)
    : _code(std::move(code))
    , _message(std::move(message))
{
    fixText();
}

QString PlatformException::toString() const
{
    // Both values go in with one arg() call, so a "%2" inside the code is not taken for a
    // placeholder.
    return QStringLiteral("PlatformException(%1, %2)").arg(_code, _message);
}

GrpcError::GrpcError(int code, QString message)
    : _code(code)
    , _message(std::move(message))
{
    fixText();
}

QString GrpcError::codeName() const
{
    // gRPC's status codes in their numeric order.
    static constexpr std::array<const char *, 17> names = {
        "OK",
        "CANCELLED",
        "UNKNOWN",
        "INVALID_ARGUMENT",
        "DEADLINE_EXCEEDED",
        "NOT_FOUND",
        "ALREADY_EXISTS",
        "PERMISSION_DENIED",
        "RESOURCE_EXHAUSTED",
        "FAILED_PRECONDITION",
        "ABORTED",
        "OUT_OF_RANGE",
        "UNIMPLEMENTED",
        "INTERNAL",
        "UNAVAILABLE",
        "DATA_LOSS",
        "UNAUTHENTICATED",
    };
    // Code 14 gives "UNAVAILABLE"; -1 or 17 lies outside the table and falls through to "UNKNOWN",
    // the same name as code 2.
    if (_code >= 0 && _code < static_cast<int>(names.size()))
        return QString::fromLatin1(names.at(static_cast<size_t>(_code)));
    return QStringLiteral("UNKNOWN");
}

QString GrpcError::toString() const
{
    return QStringLiteral("gRPC error (code: %1, codeName: %2, message: %3)")
        .arg(QString::number(_code), codeName(), _message);
}

StateError::StateError(QString message)
    : _message(std::move(message))
{
    fixText();
}

QString StateError::toString() const
{
    return QStringLiteral("Bad state: %1").arg(_message);
}

ProcessException::ProcessException(QString executable, QStringList arguments, QString message, int exitCode)
    : _executable(std::move(executable))
    , _arguments(std::move(arguments))
    , _message(std::move(message))
    , _exitCode(exitCode)
{
    fixText();
}

QString ProcessException::toString() const
{
    const QString command = (QStringList{_executable} + _arguments).join(QLatin1Char(' '));
    QString text = QStringLiteral("ProcessException: %1\n  Command: %2").arg(_message, command);
    // Zero, also the default when no exit code is given, adds no line.
    if (_exitCode != 0)
        text += QStringLiteral("\n  Exit code: %1").arg(_exitCode);
    return text;
}

ElevatedCommandException::ElevatedCommandException(QString executable, QStringList arguments, int exitCode)
    : ProcessException(
        std::move(executable), std::move(arguments), QStringLiteral("elevated service command failed"), exitCode)
{
}

ProcessNotFoundException::ProcessNotFoundException()
{
    fixText();
}

QString ProcessNotFoundException::message() const
{
    return QStringLiteral("pkexec was not found; install polkit to allow privileged service setup");
}

DaemonNotFoundException::DaemonNotFoundException(QString path)
    : _path(std::move(path))
{
    fixText();
}

QString DaemonNotFoundException::message() const
{
    return QStringLiteral("the VPN daemon program was not found: %1").arg(_path);
}

TimeoutException::TimeoutException(QString message)
    : _message(std::move(message))
{
    fixText();
}

QString TimeoutException::toString() const
{
    return QStringLiteral("TimeoutException: %1").arg(_message);
}

PlatformException platformErrorOf(const QString &code, const GrpcError &error)
{
    // With code 14 and no message the result reads "gRPC error (code: 14, codeName: UNAVAILABLE,
    // message: )".
    return PlatformException(code, error.message().isEmpty() ? error.toString() : error.message());
}

QString describeError(const std::exception_ptr &error)
{
    try {
        // Rethrowing a null exception_ptr is undefined, so a null one skips the throw and ends as
        // an empty string.
        if (error)
            std::rethrow_exception(error);
    } catch (const SingboxError &e) {
        // This handler must stay ahead of std::exception, the base class, which would otherwise
        // catch these errors first.
        return e.toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
    return {};
}

} // namespace tessel::singbox
