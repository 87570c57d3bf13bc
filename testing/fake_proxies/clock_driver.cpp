#include "testing/fake_proxies/clock_driver.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace tervane::testing {

void settleNetwork()
{
    constexpr int quietRoundsNeeded = 5;
    constexpr int maxRounds = 2'000'000;
    auto *dispatcher = QThread::currentThread()->eventDispatcher();
    int quietRounds = 0;
    for (int round = 0; round < maxRounds && quietRounds < quietRoundsNeeded; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool busy = dispatcher->processEvents(QEventLoop::AllEvents);
        quietRounds = busy ? 0 : quietRounds + 1;
        // On a loaded machine the kernel may hand loopback packets over in its own thread a
        // moment later; letting it run before the next look keeps "quiet" honest.
        if (!busy)
            QThread::yieldCurrentThread();
    }
    if (quietRounds < quietRoundsNeeded)
        throw std::runtime_error("settleNetwork: the event loop never went quiet");
}

} // namespace tervane::testing
