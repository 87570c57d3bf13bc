#include "testing/support/run_task.h"

#include <QCoreApplication>

namespace tervane::testing {

bool processEventsUntil(const std::function<bool()> &predicate, int maxRounds)
{
    for (int round = 0; round < maxRounds; ++round) {
        if (predicate())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return predicate();
}

} // namespace tervane::testing
