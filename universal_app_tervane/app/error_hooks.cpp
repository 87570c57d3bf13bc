/*
 * Sends errors from three handlers to the application log first and then to Firebase. The
 * recording is spawned and not awaited, so a handler returns without its result. Toolkit errors
 * arrive as text and are wrapped in a runtime_error, because the recorder takes an exception; QML
 * engine warnings take this path too.
 */
#include "app/error_hooks.h"

#include "app/app_log.h"
#include "app/firebase_runtime.h"
#include "shared/async/spawn.h"

#include <QQmlEngine>

#include <execinfo.h>

namespace tervane::app {

QString ErrorHooks::currentStack()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    QStringList lines;
    // When no symbols could be allocated the loop is skipped and the stack is empty.
    for (int i = 0; i < count && symbols; ++i)
        lines << QString::fromLocal8Bit(symbols[i]);
    // The strings live inside this one block, so only the array is freed.
    free(symbols);
    return lines.join(QLatin1Char('\n'));
}

void ErrorHooks::reportError(std::exception_ptr error, const QString &stack)
{
    AppLog::handle(error, stack, QStringLiteral("Uncaught exception"));
    shared::spawn(FirebaseRuntime::recordError(error, stack));
}

void ErrorHooks::reportToolkitError(const QString &exception, std::optional<QString> stack,
                                    std::optional<QString> context)
{
    const QString trace = stack.value_or(currentStack());
    const QString message = context.value_or(QStringLiteral("Tessel framework error"));
    AppLog::handle(exception, trace, message);
    auto error = std::make_exception_ptr(std::runtime_error(exception.toStdString()));
    // Passes the context as given; the fallback text is for the log only.
    shared::spawn(FirebaseRuntime::recordError(error, trace, context));
}

bool ErrorHooks::reportDispatcherError(std::exception_ptr error, const QString &stack)
{
    AppLog::handle(error, stack, QStringLiteral("Platform dispatcher error"));
    shared::spawn(FirebaseRuntime::recordError(error, stack));
    return true;
}

void ErrorHooks::installToolkitHook(QQmlEngine &engine)
{
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &errors) {
        for (const auto &error : errors)
            reportToolkitError(error.toString(), std::nullopt, std::nullopt);
    });
}

} // namespace tervane::app
