#pragma once

#include "shared/reactive/action.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

namespace tervane::shared {

// A derived value of a store: computed from its inputs on read, and re-announced through the
// owner's NOTIFY signal when an input changes and the value is then different.
//
//   Computed<bool> _canConnect{this, &ProxyStore::canConnectChanged, [this] { return ...; }};
//   _canConnect.dependsOn(service, &ProxyService::itemsChanged);
template<typename T, typename Owner>
class Computed {
public:
    Computed(Owner *owner, void (Owner::*changed)(), std::function<T()> compute)
        : _owner(owner)
        , _changed(changed)
        , _compute(std::move(compute))
    {
    }

    // Always fresh, so reads inside an action never see a stale value.
    [[nodiscard]] T get() const
    {
        _cached = _compute();
        return *_cached;
    }
    [[nodiscard]] T operator()() const { return get(); }

    template<typename Source, typename Signal>
    Computed &dependsOn(Source *source, Signal signal)
    {
        QObject::connect(source, signal, _owner, [this] { recompute(); });
        return *this;
    }

    // Call when an input that is not a signal source changed.
    void recompute()
    {
        T value = _compute();
        if (_cached && *_cached == value)
            return;
        _cached = std::move(value);
        notify(_owner, _changed);
    }

private:
    Owner *_owner;
    void (Owner::*_changed)();
    std::function<T()> _compute;
    mutable std::optional<T> _cached;
};

} // namespace tervane::shared
