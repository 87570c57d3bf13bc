#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace tervane::app {

// The crash-report facade. No crash reporter exists on this desktop build, so it records nothing.
class FirebaseRuntime {
public:
    [[nodiscard]] static constexpr bool isAvailable() { return false; }
    static QCoro::Task<> recordError(std::exception_ptr error, QString stack, std::optional<QString> reason = {});
};

// Hands an error with its stack and a message to the logger's error handling.
class AppLog {
public:
    static void handle(const std::exception_ptr &error, const QString &stack, const QString &message);
    static void handle(const QString &error, const QString &stack, const QString &message);
};

} // namespace tervane::app
