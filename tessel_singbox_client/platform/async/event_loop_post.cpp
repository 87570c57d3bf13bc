#include "tessel_singbox_client/platform/async/event_loop_post.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <mutex>

namespace tessel::singbox {

namespace {

std::mutex &receiverMutex()
{
    static std::mutex mutex;
    return mutex;
}

QObject *&receiverSlot()
{
    static QObject *receiver = nullptr;
    return receiver;
}

// Lives on the thread that awaits the calls (the program's event loop) as a child of that thread's
// event dispatcher, so it ends with the loop; posts made after that find no receiver and are
// dropped instead of reaching a dead object.
class Receiver final : public QObject {
public:
    using QObject::QObject;
    ~Receiver() override
    {
        const std::lock_guard lock(receiverMutex());
        receiverSlot() = nullptr;
    }
};

} // namespace

void prepareEventLoopPost()
{
    const std::lock_guard lock(receiverMutex());
    if (receiverSlot() == nullptr)
        receiverSlot() = new Receiver(QThread::currentThread()->eventDispatcher());
}

void postToEventLoop(std::function<void()> work)
{
    const std::lock_guard lock(receiverMutex());
    if (QObject *receiver = receiverSlot())
        QMetaObject::invokeMethod(receiver, std::move(work), Qt::QueuedConnection);
}

} // namespace tessel::singbox
