#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

namespace tervane::shared {

// Batches change notifications: while any Action is alive, notify() queues NOTIFY signals
// (each object-signal pair once) and the outermost Action emits them when it ends, also when
// it ends by an exception. Observers therefore see one consistent state per action.
class Action {
public:
    Action();
    ~Action();
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;

    [[nodiscard]] static bool isBatching();
    // Emits now, or queues until the outermost action ends.
    static void notify(QObject *sender, QMetaMethod signal, std::function<void()> emitter);

private:
    static void flush();
};

// Emits a parameterless NOTIFY signal of obj through the current batch.
template<typename Object>
void notify(Object *object, void (Object::*signal)())
{
    Action::notify(object, QMetaMethod::fromSignal(signal), [object, signal] { (object->*signal)(); });
}

// Runs fn inside an action.
template<typename Fn>
decltype(auto) runInAction(Fn &&fn)
{
    Action action;
    return std::forward<Fn>(fn)();
}

} // namespace tervane::shared
