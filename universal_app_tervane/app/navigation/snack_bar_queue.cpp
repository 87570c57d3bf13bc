/*
 * Keeps one current item and a waiting list, and moves on when the current item's timer fires or
 * it is closed by hand. showNext takes the front item unchecked, so its callers first make sure
 * that the list is not empty.
 */
#include "app/navigation/snack_bar_queue.h"

#include "shared/async/clock.h"

namespace tervane::app {

SnackBarQueue::SnackBarQueue(shared::Clock &clock, QObject *parent)
    : QObject(parent)
    , _clock(clock)
{
}

SnackBarQueue::~SnackBarQueue() = default;

void SnackBarQueue::show(const QString &text, int durationInSeconds, SnackBarType type)
{
    _waiting.append(Item{text, durationInSeconds, type});
    if (!_current)
        showNext();
}

void SnackBarQueue::showSuperseding(const QString &text, int durationInSeconds, SnackBarType type)
{
    if (!_current || _current->type != type) {
        show(text, durationInSeconds, type);
        return;
    }
    // At the front, so that showNext takes it before older waiting items; the replaced item is
    // overwritten, not queued again.
    _waiting.prepend(Item{text, durationInSeconds, type});
    showNext();
}

void SnackBarQueue::hideCurrent()
{
    if (!_current)
        return;
    _timer.reset();
    _current.reset();
    if (_waiting.isEmpty()) {
        Q_EMIT currentChanged();
        return;
    }
    showNext();
}

void SnackBarQueue::showNext()
{
    _current = _waiting.takeFirst();
    ++_serial;
    _timer = _clock.startTimer(std::chrono::seconds(_current->durationInSeconds), [this] { hideCurrent(); });
    Q_EMIT currentChanged();
}

} // namespace tervane::app

#include "moc_snack_bar_queue.cpp"
