/*
 * Captures up to 48 return addresses with backtrace and joins their symbol texts into numbered
 * lines, or returns an empty string when the symbols cannot be allocated.
 */
#include "data/mock/stack_trace.h"

#include <QStringList>

#include <execinfo.h>

#include <cstdlib>

namespace tervane::data {

QString currentStackTrace()
{
    void *frames[48];
    const int count = backtrace(frames, 48);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return {};
    QStringList lines;
    // Frame 0 is this function itself, so it is skipped and the caller is numbered #0.
    for (int i = 1; i < count; ++i)
        lines << QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i]));
    // One free is enough: the strings lie in the same block as the pointer array.
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
}

} // namespace tervane::data
