#pragma once

#include <QList>
#include <QQmlError>
#include <QString>

#include <exception>
#include <optional>

class QQmlEngine;

namespace tervane::app {

// The three error handlers of the application; none ends or restarts it.
class ErrorHooks {
public:
    // The error scope's handler: everything nobody caught.
    static void reportError(std::exception_ptr error, const QString &stack);
    // The toolkit's hook for errors while building or painting views.
    static void reportToolkitError(const QString &exception, std::optional<QString> stack,
                                   std::optional<QString> context);
    // The dispatcher's hook; answers true (handled).
    static bool reportDispatcherError(std::exception_ptr error, const QString &stack);

    // Routes the view engine's errors to the toolkit hook.
    static void installToolkitHook(QQmlEngine &engine);
    [[nodiscard]] static QString currentStack();
};

} // namespace tervane::app
