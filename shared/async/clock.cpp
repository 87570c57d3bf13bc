#include "shared/async/clock.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QTimer>

namespace tervane::shared {

namespace {
class QtTimerHandle final : public TimerHandle {
public:
    QtTimerHandle(std::chrono::milliseconds duration, std::function<void()> callback)
    {
        _timer.setSingleShot(true);
        QObject::connect(&_timer, &QTimer::timeout, [callback = std::move(callback)] { callback(); });
        _timer.start(duration);
    }
    void cancel() override { _timer.stop(); }

private:
    QTimer _timer;
};
} // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

std::unique_ptr<TimerHandle> SystemClock::startTimer(std::chrono::milliseconds duration, std::function<void()> callback)
{
    return std::make_unique<QtTimerHandle>(duration, std::move(callback));
}

} // namespace tervane::shared
