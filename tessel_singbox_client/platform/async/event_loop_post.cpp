#include "tessel_singbox_client/platform/async/event_loop_post.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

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

// Lives on the main thread as a child of the application, so it ends with it; posts made after
// that find no receiver and are dropped instead of reaching a dead object.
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
        receiverSlot() = new Receiver(QCoreApplication::instance());
}

void postToEventLoop(std::function<void()> work)
{
    const std::lock_guard lock(receiverMutex());
    if (QObject *receiver = receiverSlot())
        QMetaObject::invokeMethod(receiver, std::move(work), Qt::QueuedConnection);
}

} // namespace tessel::singbox
