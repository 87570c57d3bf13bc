/*
 * Runs an effect when the value of an expression changes. Reaction is a builder whose calls fill a
 * shared State; start() connects the sources, takes the first value and returns a
 * ReactionDisposer. That disposer owns the State once the builder is gone, so dropping it ends the
 * reaction.
 */
#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tervane::shared {

// Ends a reaction when disposed or destroyed.
class ReactionDisposer {
public:
    ReactionDisposer() = default;
    explicit ReactionDisposer(std::function<void()> dispose)
        : _dispose(std::move(dispose))
    {
    }
    // The exchange leaves the other disposer empty, which a plain std::function move does not
    // promise, so the function cannot run twice.
    ReactionDisposer(ReactionDisposer &&other) noexcept
        : _dispose(std::exchange(other._dispose, {}))
    {
    }
    ReactionDisposer &operator=(ReactionDisposer &&other) noexcept
    {
        if (this != &other) {
            // The old reaction ends only here, after the new one has been started to produce the
            // argument, so for a moment both are active.
            dispose();
            _dispose = std::exchange(other._dispose, {});
        }
        return *this;
    }
    ~ReactionDisposer() { dispose(); }

    void dispose()
    {
        // Emptied before the call, so a second dispose(), even one made from inside the function,
        // does nothing.
        if (auto fn = std::exchange(_dispose, {}))
            fn();
    }
    [[nodiscard]] bool isActive() const { return static_cast<bool>(_dispose); }

private:
    std::function<void()> _dispose;
};

// Watches an expression over observable sources and runs an effect when its value changes.
// The sources are the NOTIFY signals the expression reads; the expression is re-evaluated on
// each of them, and the effect runs only when the new value differs by the equality given.
//
//   _disposer = Reaction<int>([&] { return service->count(); },
//                             [&](int count) { setCount(count); })
//                   .on(service, &Service::countChanged)
//                   .fireImmediately()
//                   .start();
template<typename T>
class Reaction {
public:
    Reaction(std::function<T()> expression, std::function<void(const T &)> effect)
        : _state(std::make_shared<State>())
    {
        _state->expression = std::move(expression);
        _state->effect = std::move(effect);
        _state->equals = [](const T &a, const T &b) { return a == b; };
    }

    template<typename Source, typename Signal>
    Reaction &on(Source *source, Signal signal)
    {
        // The connection is only described here and made in start(), so the source must still be
        // alive then. The source is also the context object, so Qt drops the connection when it is
        // destroyed.
        _state->subscribe.push_back([source, signal](std::function<void()> onChange) {
            return QObject::connect(source, signal, source, [onChange = std::move(onChange)] { onChange(); });
        });
        return *this;
    }

    Reaction &fireImmediately(bool on = true)
    {
        _state->fireImmediately = on;
        return *this;
    }

    Reaction &equals(std::function<bool(const T &, const T &)> equality)
    {
        _state->equals = std::move(equality);
        return *this;
    }

    [[nodiscard]] ReactionDisposer start()
    {
        auto state = _state;
        std::weak_ptr<State> weak = state;
        // A weak pointer keeps the connections from prolonging the State's life, while the lock
        // holds it through evaluate() even if the effect destroys the disposer.
        auto onChange = [weak] {
            if (auto s = weak.lock())
                s->evaluate();
        };
        for (auto &subscribe : state->subscribe)
            state->connections.push_back(subscribe(onChange));
        // Read after connecting, so that no later change is missed. Storing it also means that a
        // first signal without a real change does not run the effect.
        state->last = state->expression();
        if (state->fireImmediately)
            state->effect(*state->last);
        return ReactionDisposer([state] {
            for (auto &connection : state->connections)
                QObject::disconnect(connection);
            state->connections.clear();
            state->disposed = true;
        });
    }

private:
    struct State {
        std::function<T()> expression;
        std::function<void(const T &)> effect;
        std::function<bool(const T &, const T &)> equals;
        std::vector<std::function<QMetaObject::Connection(std::function<void()>)>> subscribe;
        std::vector<QMetaObject::Connection> connections;
        std::optional<T> last;
        bool fireImmediately = false;
        bool disposed = false;

        void evaluate()
        {
            if (disposed)
                return;
            T value = expression();
            // On equality the older value stays in last: with an equality that tolerates a
            // difference of 2, the values 10, 12, 13 run the effect at 13, because 13 is compared
            // with 10.
            if (last && equals(*last, value))
                return;
            // Stored before the effect runs, so if the effect itself triggers a source signal, the
            // nested evaluation compares with the new value and stops when nothing more has
            // changed.
            last = value;
            effect(value);
        }
    };
    std::shared_ptr<State> _state;
};

} // namespace tervane::shared
