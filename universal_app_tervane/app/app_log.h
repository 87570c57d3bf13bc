#pragma once

#include <QString>

#include <exception>

namespace tervane::app {

// Hands an error with its stack and a message to the logger's error handling.
class AppLog {
public:
    static void handle(const std::exception_ptr &error, const QString &stack, const QString &message);
    static void handle(const QString &error, const QString &stack, const QString &message);
};

} // namespace tervane::app
