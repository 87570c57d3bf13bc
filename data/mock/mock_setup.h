#pragma once

#include "data/mock/stack_trace.h"
#include "shared/logging/log.h"

#include <QString>

#include <exception>

namespace tervane::data {

// Runs the set-up of a mock source. A failure is logged as two error lines (the error, then
// "Stack trace: " and the stack) and passed on, so building whatever asked for the source fails.
template<typename Setup>
auto setUpMock(const QString &sourceName, Setup &&setup) -> decltype(setup())
{
    try {
        return setup();
    } catch (const std::exception &error) {
        shared::Log::e(QStringLiteral("Error while creating %1: %2").arg(sourceName, QString::fromUtf8(error.what())));
        shared::Log::e(QStringLiteral("Stack trace: ") + currentStackTrace());
        throw;
    }
}

} // namespace tervane::data
