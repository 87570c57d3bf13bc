#pragma once

#include "shared/async/clock.h"
#include "tessel_singbox_client/platform/async/settable.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tessel::singbox {

// Ends one listener's subscription when cancelled or destroyed. Move-only.
class StreamSubscription {
public:
    StreamSubscription() = default;
    explicit StreamSubscription(std::function<void()> cancel)
        : _cancel(std::move(cancel))
    {
    }
    StreamSubscription(StreamSubscription &&other) noexcept
        : _cancel(std::exchange(other._cancel, {}))
    {
    }
    StreamSubscription &operator=(StreamSubscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    StreamSubscription(const StreamSubscription &) = delete;
    StreamSubscription &operator=(const StreamSubscription &) = delete;
    ~StreamSubscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(_cancel, {}))
            cancel();
    }
    [[nodiscard]] bool isActive() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

// A broadcast stream of events on the event loop: every listener present when an event is added
// receives it, in the order the listeners subscribed; late listeners get no replay. A listen hook
// runs at every new subscription (the daemon client starts its stream loops from it).
template<typename T>
class EventStream {
public:
    explicit EventStream(std::function<void()> onListen = {})
        : _state(std::make_shared<State>())
        , _onListen(std::move(onListen))
    {
    }
    EventStream(const EventStream &) = delete;
    EventStream &operator=(const EventStream &) = delete;

    [[nodiscard]] StreamSubscription listen(std::function<void(const T &)> onEvent)
    {
        const quint64 id = _state->nextId++;
        _state->listeners.emplace(id, std::move(onEvent));
        if (_onListen)
            _onListen();
        return StreamSubscription([weak = std::weak_ptr<State>(_state), id] {
            if (const auto state = weak.lock())
                state->listeners.erase(id);
        });
    }

    // Delivers the event now to every current listener. A listener that cancels another one
    // during delivery keeps that one from receiving it.
    void add(const T &event)
    {
        const auto state = _state;
        std::vector<quint64> ids;
        ids.reserve(state->listeners.size());
        for (const auto &entry : state->listeners)
            ids.push_back(entry.first);
        for (const quint64 id : ids) {
            const auto it = state->listeners.find(id);
            if (it == state->listeners.end())
                continue;
            const auto handler = it->second;
            handler(event);
        }
    }

    [[nodiscard]] int listenerCount() const { return static_cast<int>(_state->listeners.size()); }

    // The next event added after this call, or nothing when the time limit passes first.
    [[nodiscard]] QCoro::Task<std::optional<T>> next(
        std::shared_ptr<tervane::shared::Clock> clock, std::chrono::milliseconds limit)
    {
        auto result = Settable<std::optional<T>>::create();
        auto subscription = listen([result](const T &event) { result->set(event); });
        const auto timer = clock->startTimer(limit, [result] { result->set(std::nullopt); });
        co_return co_await result->wait();
    }

private:
    struct State {
        quint64 nextId = 1;
        std::map<quint64, std::function<void(const T &)>> listeners;
    };
    std::shared_ptr<State> _state;
    std::function<void()> _onListen;
};

} // namespace tessel::singbox
