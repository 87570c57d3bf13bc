#include "shared/reactive/action.h"

namespace tervane::shared {

namespace {
struct PendingSignal {
    QPointer<QObject> sender;
    const QObject *identity = nullptr;
    int methodIndex = -1;
    std::function<void()> emitter;
};

// The event loop is single-threaded; a batch belongs to the thread that opened it.
struct Batch {
    int depth = 0;
    std::vector<PendingSignal> pending;
};

Batch &currentBatch()
{
    thread_local Batch batch;
    return batch;
}
} // namespace

Action::Action()
{
    ++currentBatch().depth;
}

Action::~Action()
{
    auto &batch = currentBatch();
    if (--batch.depth == 0)
        flush();
}

bool Action::isBatching()
{
    return currentBatch().depth > 0;
}

void Action::notify(QObject *sender, QMetaMethod signal, std::function<void()> emitter)
{
    auto &batch = currentBatch();
    if (batch.depth == 0) {
        emitter();
        return;
    }
    for (const auto &queued : batch.pending) {
        if (queued.identity == sender && queued.methodIndex == signal.methodIndex())
            return;
    }
    batch.pending.push_back({sender, sender, signal.methodIndex(), std::move(emitter)});
}

void Action::flush()
{
    auto &batch = currentBatch();
    // Observers may start new actions while we emit; those batch on their own.
    while (!batch.pending.empty()) {
        auto pending = std::move(batch.pending);
        batch.pending.clear();
        for (auto &signal : pending) {
            if (signal.sender)
                signal.emitter();
        }
    }
}

} // namespace tervane::shared
