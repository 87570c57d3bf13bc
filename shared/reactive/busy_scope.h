#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace tervane::shared {

// Raises a store's busy flag for the life of an operation and lowers it however the operation
// ends (an exception included), so a button never keeps spinning; nothing is lowered once the
// store has gone.
class BusyScope {
public:
    template<typename Store>
    BusyScope(const QPointer<Store> &store, std::function<void(bool)> update)
        : _store(store.data())
        , _update(std::move(update))
    {
        _update(true);
    }
    ~BusyScope()
    {
        if (_store)
            _update(false);
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    QPointer<QObject> _store;
    std::function<void(bool)> _update;
};

} // namespace tervane::shared
